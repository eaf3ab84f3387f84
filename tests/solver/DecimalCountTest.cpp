// The decimal count against GMP: every product, quotient and written text.
#include "DecimalCount.h"
#include "Arithmetic.h"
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

// Every arithmetic the processor runs; the others are skipped, by name.
class DecimalCountTest : public testing::TestWithParam<Arithmetic>
{
protected:
    void SetUp() override
    {
        if (!CanRun(GetParam()))
            GTEST_SKIP() << "this processor does not run " << ArithmeticName(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Arithmetics, DecimalCountTest,
                         testing::Values(Arithmetic::Portable, Arithmetic::Avx2, Arithmetic::Avx512),
                         [](const auto& info) { return std::string(ArithmeticName(info.param)); });

TEST_P(DecimalCountTest, ReadsAndWritesDigits)
{
    for (const std::string digits : {"0", "1", "7", "999", "1000", "999999999", "1000000000", "1000000001",
                                     "123456789012345678901234567890", "100000000000000000000000000000000000"}) {
        DecimalCount count(digits, GetParam());
        EXPECT_EQ(Written(count, ""), digits);
        EXPECT_EQ(Written(count, ","), RefereeGrouped(digits, ","));
        EXPECT_EQ(count.IsOne(), digits == "1");
    }
    DecimalCount padded("000000000000042", GetParam());
    EXPECT_EQ(Written(padded, ","), "42");
    DecimalCount empty("", GetParam());
    EXPECT_EQ(Written(empty, ","), "0");
}

// Random walks: multiply by factors up to the limit, then divide them out again in
// another order, comparing every step and its text (with separators of every length
// the writer treats differently) with GMP. The long walks take the count to thousands of
// limbs and back, through segments of many rows, their joins and their re-cutting.
TEST_P(DecimalCountTest, FollowsGmpThroughProductsAndQuotients)
{
    std::mt19937_64 random(20261222);
    const std::vector<std::string> separators = {"", ",", "\xc2\xa0", "\xe2\x80\xaf", "<<-- separator -->>"};
    for (int walk = 0; walk < 66; ++walk) {
        const int steps = walk < 60 ? 40 : 1200 * (walk - 59);
        std::uniform_int_distribution<std::uint64_t> factors(1, walk % 3 == 0 ? 1000 : DecimalCount::MaxFactor - 1);
        const std::string start = std::to_string(random() % 1'000'000'000'000 + 1);
        DecimalCount count(start, GetParam());
        Mpz expected(start);
        Mpz operand;
        std::vector<std::uint64_t> applied;
        for (int step = 0; step < steps; ++step) {
            const std::uint64_t factor = step == 0 ? DecimalCount::MaxFactor - 1 : factors(random);
            count.Multiply(factor);
            RefereeSet64(operand.get(), factor);
            mpz_mul(expected.get(), expected.get(), operand.get());
            applied.push_back(factor);
            if (step % 97 == 0) {
                ASSERT_EQ(Written(count, ""), expected.Digits()) << "walk " << walk << " step " << step;
            }
        }
        std::shuffle(applied.begin(), applied.end(), random);
        for (std::size_t i = 0; i < applied.size(); ++i) {
            const std::string& sep = separators[i % separators.size()];
            const DigitGroups groups(sep);
            std::vector<char> text(groups.Bytes(count.Digits()));
            RefereeSet64(operand.get(), applied[i]);
            mpz_divexact(expected.get(), expected.get(), operand.get());
            const bool write = i % 2 == 1 && (steps <= 40 || i % 41 == 1);
            const char* end = count.DivideExactly(applied[i], write ? text.data() : nullptr, &groups);
            if (!write && steps > 40 && i % 13 != 0)
                continue;
            const std::string digits = expected.Digits();
            if (write) {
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

// Counts whose carries run through whole segments: all nines (every limb at its largest),
// times a factor and back, and a power of ten whose quotients leave long runs of nines and
// zeros, at sizes around the segments' lengths.
TEST_P(DecimalCountTest, CarriesAndRemaindersCrossWholeSegments)
{
    for (const std::size_t limbs : {63, 64, 65, 127, 128, 129, 640, 4095, 4096, 4097}) {
        for (const std::uint64_t factor : {std::uint64_t{2}, std::uint64_t{999'999'999}, std::uint64_t{1'000'000'000},
                                           DecimalCount::MaxFactor - 1}) {
            std::string power(9 * limbs + 1, '0');
            power[0] = '1';
            for (const std::string& start : {std::string(9 * limbs, '9'), power}) {
                DecimalCount count(start, GetParam());
                Mpz expected(start);
                Mpz operand;
                RefereeSet64(operand.get(), factor);
                count.Multiply(factor);
                mpz_mul(expected.get(), expected.get(), operand.get());
                ASSERT_EQ(Written(count, ""), expected.Digits()) << limbs << " limbs times " << factor;
                count.Multiply(factor);
                count.DivideExactly(factor);
                ASSERT_EQ(Written(count, ""), expected.Digits()) << limbs << " limbs, " << factor << " out again";
                count.DivideExactly(factor);
                ASSERT_EQ(Written(count, ""), start) << limbs << " limbs, back";
            }
        }
    }
}

} // namespace
