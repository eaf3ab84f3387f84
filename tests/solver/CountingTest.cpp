#include "Counting.h"

#include "ParamNames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

struct CountCase
{
    std::int32_t r;
    std::int32_t n;
    std::int64_t permutations;
    std::int64_t combinations;
};

using CountingCases = testing::TestWithParam<CountCase>;

TEST_P(CountingCases, GiveTheExactCount)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(Permutations(c.r, c.n), c.permutations);
    EXPECT_EQ(Combinations(c.r, c.n), c.combinations);
}

// Factorials written out, so the table does not lean on the code it checks.
constexpr std::int64_t Fact18 = 6402373705728000;
constexpr std::int64_t Fact19 = 121645100408832000;
constexpr std::int64_t Fact20 = 2432902008176640000;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CountingCases,
    testing::Values(
        // Taking nothing is one selection, whatever the pool, even an odd one.
        CountCase{0, 0, 1, 1}, CountCase{0, 18, 1, 1}, CountCase{0, -5, 1, 1},
        CountCase{0, Int32Max, 1, 1},
        // Taking one is N either way.
        CountCase{1, 1, 1, 1}, CountCase{1, 18, 18, 18}, CountCase{1, 19, 19, 19},
        CountCase{2, 18, 306, 153}, CountCase{18, 18, Fact18, 1},
        CountCase{6, 18, 13366080, 18564}, CountCase{6, 12, 665280, 924},
        CountCase{16, 17, 355687428096000, 17}, CountCase{7, 19, 253955520, 50388},
        // The whole falling product is formed before dividing, and still fits.
        CountCase{19, 19, Fact19, 1}, CountCase{20, 20, Fact20, 1},
        CountCase{10, 20, 670442572800, 184756},
        // More than the pool holds, or a negative take: no selection at all.
        CountCase{19, 18, 0, 0}, CountCase{1, 0, 0, 0}, CountCase{5, -3, 0, 0},
        CountCase{-1, 18, 0, 0}, CountCase{Int32Min, 5, 0, 0},
        // Too large for 64 bits: reported as -1, never as a wrapped number.
        CountCase{21, 21, -1, -1}, CountCase{20, 30, -1, -1},
        CountCase{3, Int32Max, -1, -1},
        // Huge takes end at the first overflow instead of running two billion rounds.
        CountCase{Int32Max, Int32Max, -1, -1}, CountCase{Int32Max - 1, Int32Max, -1, -1},
        // The largest pair of 32-bit factors still fits.
        CountCase{2, Int32Max, std::int64_t{Int32Max} * (Int32Max - 1),
                  std::int64_t{Int32Max} * (Int32Max - 1) / 2}),
    [](const testing::TestParamInfo<CountCase>& info) {
        std::string name = "R";
        name.append(NumberName(info.param.r)).append("OfN").append(NumberName(info.param.n));
        return name;
    });
// clang-format on

// Every binomial the search can ask for, against Pascal's triangle built by addition.
TEST(Counting, MatchesPascalsTriangleUpToTwentyHoles)
{
    std::array<std::array<std::int64_t, 21>, 21> pascal{};
    for (int n = 0; n <= 20; ++n) {
        pascal[n][0] = 1;
        for (int r = 1; r <= n; ++r)
            pascal[n][r] = pascal[n - 1][r - 1] + (r <= n - 1 ? pascal[n - 1][r] : 0);
    }
    for (int n = 0; n <= 20; ++n) {
        std::int64_t falling = 1;
        for (int r = 0; r <= n; ++r) {
            EXPECT_EQ(Combinations(r, n), pascal[n][r]) << "C(" << n << ", " << r << ")";
            EXPECT_EQ(Permutations(r, n), falling) << "P(" << n << ", " << r << ")";
            falling *= n - r;
        }
    }
}

} // namespace
