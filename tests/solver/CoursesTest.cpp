/*
 * Checks the lines that FindCourses delivers, by their exact text and by independent counting.
 * Collect runs one search and returns its lines, and the tables compare them with whole lines
 * written out for chosen courses, edge values and separators. The last test sweeps every course up
 * to 20 holes: it parses each line back into a mix and a count, and holds these against Oracle,
 * whose tables are filled by addition alone. A search above 20 holes must return false, so that
 * case calls FindCourses directly.
 */
#include "Courses.h"

#include "Championship.h"
#include "ParamNames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Expects the search to run, so it suits only hole counts up to 20. A course that no mix fits
// still counts as run and gives an empty list.
Lines Collect(std::int32_t holes, std::int32_t par, std::string_view sep = ",")
{
    Lines lines;
    // Each view is copied into a string of its own, so the lines can be compared after the search
    // has returned.
    const auto keep = [&](std::string_view line) { lines.emplace_back(line); };
    EXPECT_TRUE(FindCourses(holes, par, keep, sep));
    return lines;
}

TEST(FindCourses, ChampionshipCourseGivesTheTenLinesInOrder)
{
    // As data/championship.txt keeps them, one line each.
    Lines expected;
    // Each round drops one line with its newline. The text must end in a newline: without one,
    // find gives npos, npos + 1 wraps to 0, and the loop would not advance.
    for (std::string_view rest = ChampionshipText; !rest.empty(); rest.remove_prefix(rest.find('\n') + 1))
        expected.emplace_back(rest.substr(0, rest.find('\n')));
    ASSERT_EQ(expected.size(), 10u);
    EXPECT_EQ(Collect(18, 72), expected);
}

// One course and its complete output; empty lines mean that the search runs but delivers nothing.
struct OneCase
{
    std::int32_t holes;
    std::int32_t par;
    Lines lines;
};

using FindCoursesCases = testing::TestWithParam<OneCase>;

TEST_P(FindCoursesCases, GiveExactlyTheseLines)
{
    EXPECT_EQ(Collect(GetParam().holes, GetParam().par), GetParam().lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, FindCoursesCases,
    testing::Values(
        OneCase{18, 54, {" 18 par three,   0 par four,   0 par five, (with 1 arrangement)"}},
        OneCase{18, 90, {"  0 par three,   0 par four,  18 par five, (with 1 arrangement)"}},
        OneCase{18, 55, {" 17 par three,   1 par four,   0 par five, (with 18 arrangements)"}},
        OneCase{1, 3, {"  1 par three,   0 par four,   0 par five, (with 1 arrangement)"}},
        OneCase{1, 4, {"  0 par three,   1 par four,   0 par five, (with 1 arrangement)"}},
        OneCase{1, 5, {"  0 par three,   0 par four,   1 par five, (with 1 arrangement)"}},
        OneCase{2, 8, {"  0 par three,   2 par four,   0 par five, (with 1 arrangement)",
                       "  1 par three,   0 par four,   1 par five, (with 2 arrangements)"}},
        OneCase{0, 0, {"  0 par three,   0 par four,   0 par five, (with 1 arrangement)"}},
        // No mix fits: nothing at all, not even a message.
        OneCase{1, 1, {}}, OneCase{18, 144, {}}, OneCase{18, 53, {}}, OneCase{18, 91, {}},
        OneCase{0, 1, {}}, OneCase{-1, 0, {}},
        OneCase{std::numeric_limits<std::int32_t>::min(), 0, {}},
        OneCase{20, std::numeric_limits<std::int32_t>::min(), {}},
        OneCase{20, std::numeric_limits<std::int32_t>::max(), {}}),
    [](const testing::TestParamInfo<OneCase>& info) {
        // GoogleTest needs distinct names within a suite, so a pair of holes and par may stand in
        // the table only once.
        return "Holes" + NumberName(info.param.holes) + "Par" + NumberName(info.param.par);
    });
// clang-format on

TEST(FindCourses, NineteenHolesReachTheLargestCount)
{
    // Par 76 is four a hole, so threes and fives come in equal numbers, from 0 to 9 of each: ten
    // lines, with the index equal to the par threes.
    const Lines lines = Collect(19, 76);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[6], "  6 par three,   7 par four,   6 par five, (with 46,558,512 arrangements)");
}

// Twenty holes still count exactly; above that the search refuses rather than guess.
TEST(FindCourses, RefusesMoreThanTwentyHoles)
{
    EXPECT_EQ(Collect(20, 80).size(), 11u);
    for (std::int32_t holes : {21, 22, 100, std::numeric_limits<std::int32_t>::max()}) {
        int delivered = 0;
        // The count of delivered lines shows that the refusal comes before any output, not after a
        // partial list.
        EXPECT_FALSE(FindCourses(holes, 80, [&](std::string_view) { ++delivered; })) << holes << " holes";
        EXPECT_EQ(delivered, 0) << holes << " holes";
    }
}

struct SeparatorCase
{
    // Becomes part of the test's name, so it must be distinct and made of letters, digits or
    // underscores.
    const char* name;
    std::string_view sep;
    const char* sixth;   // 18 holes, par 72
    const char* ninth;   // 18 holes, par 72
    const char* largest; // 19 holes, par 76
};

using Separators = testing::TestWithParam<SeparatorCase>;

TEST_P(Separators, GroupEveryThreeDigitsFromTheRight)
{
    const SeparatorCase& c = GetParam();
    const Lines championship = Collect(18, 72, c.sep);
    ASSERT_EQ(championship.size(), 10u);
    // 18 * 17 = 306 has only three digits, so no separator may appear, whichever one is given.
    EXPECT_EQ(championship[1], "  1 par three,  16 par four,   1 par five, (with 306 arrangements)");
    EXPECT_EQ(championship[6], c.sixth);
    EXPECT_EQ(championship[8], c.ninth);
    EXPECT_EQ(Collect(19, 76, c.sep).at(6), c.largest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, Separators,
    testing::Values(
        SeparatorCase{"FullStop", ".",
                      "  6 par three,   6 par four,   6 par five, (with 17.153.136 arrangements)",
                      "  8 par three,   2 par four,   8 par five, (with 1.969.110 arrangements)",
                      "  6 par three,   7 par four,   6 par five, (with 46.558.512 arrangements)"},
        SeparatorCase{"NarrowNoBreakSpace", "\u202F",
                      "  6 par three,   6 par four,   6 par five, (with 17\u202F153\u202F136 arrangements)",
                      "  8 par three,   2 par four,   8 par five, (with 1\u202F969\u202F110 arrangements)",
                      "  6 par three,   7 par four,   6 par five, (with 46\u202F558\u202F512 arrangements)"},
        SeparatorCase{"None", "",
                      "  6 par three,   6 par four,   6 par five, (with 17153136 arrangements)",
                      "  8 par three,   2 par four,   8 par five, (with 1969110 arrangements)",
                      "  6 par three,   7 par four,   6 par five, (with 46558512 arrangements)"}),
    [](const testing::TestParamInfo<SeparatorCase>& info) { return std::string(info.param.name); });
// clang-format on

// An oracle built only from additions: the coefficient of x^P in (x^3 + x^4 + x^5)^H,
// the number of mixes as a coin-change count, and binomials from Pascal's triangle.
class Oracle
{
public:
    static constexpr int MaxH = 20;
    static constexpr int MaxP = 5 * MaxH;

    Oracle()
    {
        // For r = n the second term reads an entry above the diagonal, which is 0 because the
        // tables start zeroed.
        for (int n = 0; n <= MaxH; ++n) {
            binomial_[n][0] = 1;
            for (int r = 1; r <= n; ++r)
                binomial_[n][r] = binomial_[n - 1][r - 1] + binomial_[n - 1][r];
        }
        // Counts ordered layouts, by the par of the last hole. Two holes of par 8 give 3: 3+5, 4+4
        // and 5+3.
        layouts_[0][0] = 1;
        for (int h = 1; h <= MaxH; ++h)
            for (int p = 0; p <= MaxP; ++p)
                for (int par = 3; par <= 5; ++par)
                    if (p >= par)
                        layouts_[h][p] += layouts_[h - 1][p - par];
        // Multisets of h pars summing to p, adding one par value at a time.
        mixes_[0][0] = 1;
        // The par value must be the outer loop, so that a mix is counted once and not once per
        // order. Rising h lets the same par be used again. For two holes of par 8, the fours add
        // 4+4 and the fives add 3+5, which makes 2.
        for (int par = 3; par <= 5; ++par)
            for (int h = 1; h <= MaxH; ++h)
                for (int p = par; p <= MaxP; ++p)
                    mixes_[h][p] += mixes_[h - 1][p - par];
    }

    // A total outside the table has no layouts, so the sweep may step past both ends; h is not
    // checked and must lie in 0 to MaxH.
    std::int64_t Layouts(int h, int p) const { return p < 0 || p > MaxP ? 0 : layouts_[h][p]; }
    std::int64_t Mixes(int h, int p) const { return p < 0 || p > MaxP ? 0 : mixes_[h][p]; }
    std::int64_t Binomial(int n, int r) const { return binomial_[n][r]; }

private:
    std::array<std::array<std::int64_t, MaxH + 1>, MaxH + 1> binomial_{};
    std::array<std::array<std::int64_t, MaxP + 1>, MaxH + 1> layouts_{};
    std::array<std::array<std::int64_t, MaxP + 1>, MaxH + 1> mixes_{};
};

// Drops commas only, which matches the default separator of Collect.
std::int64_t ParseGrouped(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    return std::stoll(digits);
}

TEST(FindCourses, AgreesWithAnIndependentOracleForEveryCourseUpToTwentyHoles)
{
    const Oracle oracle;
    // The numbers fill three columns and end in a digit, and the count must have a comma before
    // every group of three, so 1234 or 12,34 fails.
    const std::regex shape(R"(^([ \d]{2}\d) par three, ([ \d]{2}\d) par four, ([ \d]{2}\d) par five, )"
                           R"(\(with (\d{1,3}(?:,\d{3})*) (arrangements?)\)$)");
    for (int h = 0; h <= Oracle::MaxH; ++h) {
        std::int64_t allPars = 0;
        for (int p = -2; p <= Oracle::MaxP + 2; ++p) {
            SCOPED_TRACE(testing::Message() << h << " holes, par " << p);
            const Lines lines = Collect(h, p);
            std::int64_t sum = 0;
            int lastA = -1, lastB = -1;
            for (const std::string& line : lines) {
                std::smatch m;
                // Stops the test on a mismatch, since the captures read below would be empty.
                ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
                const int a = std::stoi(m[1]), b = std::stoi(m[2]), c = std::stoi(m[3]);
                const std::int64_t count = ParseGrouped(m[4]);
                EXPECT_EQ(a + b + c, h) << line;
                EXPECT_EQ(3 * a + 4 * b + 5 * c, p) << line;
                EXPECT_TRUE(a > lastA || (a == lastA && b > lastB)) << "out of order: " << line;
                // Choose the holes for the threes, then those for the fours among the rest; the
                // fives take what is left. For 6, 6 and 6 of 18 holes: 18564 * 924 = 17153136.
                EXPECT_EQ(count, oracle.Binomial(h, a) * oracle.Binomial(h - a, b)) << line;
                EXPECT_EQ(m[5], count == 1 ? "arrangement" : "arrangements") << line;
                lastA = a;
                lastB = b;
                sum += count;
            }
            // With each line a valid mix in strictly rising order, an equal number means that none
            // is missing.
            EXPECT_EQ(static_cast<std::int64_t>(lines.size()), oracle.Mixes(h, p));
            EXPECT_EQ(sum, oracle.Layouts(h, p));
            allPars += sum;
        }
        // Each hole has one of three pars, so the layouts over all totals number 3^h. For two
        // holes, pars 6 to 10 give 1 + 2 + 3 + 2 + 1 = 9.
        std::int64_t power = 1;
        for (int i = 0; i < h; ++i)
            power *= 3;
        EXPECT_EQ(allPars, power) << h << " holes";
    }
}

} // namespace
