// The decimal count against GMP: every product, quotient and written text.
#include "DecimalCount.h"
#include "Referee.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class Mpz
{
public:
    Mpz() { mpz_init(value_); }
    explicit Mpz(const std::string& digits) { mpz_init_set_str(value_, digits.c_str(), 10); }
    ~Mpz() { mpz_clear(value_); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;

    mpz_t& get() { return value_; }

    std::string Digits() const { return RefereeDecimal(value_); }

private:
    mpz_t value_;
};

std::string Written(DecimalCount& count, const std::string& sep)
{
    const DigitGroups groups(sep);
    std::vector<char> text(groups.Bytes(count.Digits()));
    const char* end = count.Write(text.data(), groups);
    return std::string(text.data(), static_cast<std::size_t>(end - text.data()));
}

TEST(LimbGroupsTest, SplitsEveryLimb)
{
    // All 10^9 limbs: the fixed-point split has no rounding case it gets wrong.
    for (std::uint32_t limb = 0; limb < 1'000'000'000; ++limb) {
        const auto [high, middle, low] = LimbGroups(limb);
        if (high * 1'000'000 + middle * 1000 + low != limb || middle > 999 || low > 999)
            FAIL() << limb << " split as " << high << ' ' << middle << ' ' << low;
    }
}

TEST(DecimalCountTest, ReadsAndWritesDigits)
{
    for (const std::string digits : {"0", "1", "7", "999", "1000", "999999999", "1000000000", "1000000001",
                                     "123456789012345678901234567890", "100000000000000000000000000000000000"}) {
        DecimalCount count(digits);
        EXPECT_EQ(Written(count, ""), digits);
        EXPECT_EQ(Written(count, ","), RefereeGrouped(digits, ","));
        EXPECT_EQ(count.IsOne(), digits == "1");
    }
    DecimalCount padded("000000000000042");
    EXPECT_EQ(Written(padded, ","), "42");
}

// Random walks: multiply by factors up to the limit, then divide them out again in
// another order, comparing every step and its text (with separators of every length
// the writer treats differently) with GMP.
TEST(DecimalCountTest, FollowsGmpThroughProductsAndQuotients)
{
    std::mt19937_64 random(20261222);
    const std::vector<std::string> separators = {"", ",", "\xc2\xa0", "\xe2\x80\xaf", "<<-- separator -->>"};
    for (int walk = 0; walk < 60; ++walk) {
        std::uniform_int_distribution<std::uint64_t> factors(1, walk % 3 == 0 ? 1000 : DecimalCount::MaxFactor - 1);
        const std::string start = std::to_string(random() % 1'000'000'000'000 + 1);
        DecimalCount count(start);
        Mpz expected(start);
        Mpz operand;
        std::vector<std::uint64_t> applied;
        for (int step = 0; step < 40; ++step) {
            const std::uint64_t factor = step == 0 ? DecimalCount::MaxFactor - 1 : factors(random);
            count.Multiply(factor);
            RefereeSet64(operand.get(), factor);
            mpz_mul(expected.get(), expected.get(), operand.get());
            applied.push_back(factor);
        }
        std::shuffle(applied.begin(), applied.end(), random);
        for (std::size_t i = 0; i < applied.size(); ++i) {
            const std::string& sep = separators[i % separators.size()];
            const DigitGroups groups(sep);
            std::vector<char> text(groups.Bytes(count.Digits()));
            RefereeSet64(operand.get(), applied[i]);
            mpz_divexact(expected.get(), expected.get(), operand.get());
            const char* end = count.DivideExactly(applied[i], i % 2 ? text.data() : nullptr, &groups);
            const std::string digits = expected.Digits();
            if (i % 2) {
                ASSERT_EQ(std::string(text.data(), static_cast<std::size_t>(end - text.data())),
                          RefereeGrouped(digits, sep))
                    << "walk " << walk << " step " << i;
            }
            ASSERT_EQ(Written(count, ""), digits) << "walk " << walk << " step " << i;
            ASSERT_LE(Written(count, "").size(), count.Digits());
        }
        EXPECT_EQ(Written(count, ""), start);
    }
}

} // namespace
