// The streamed search: the same lines as the 64-bit one where both run, and beyond 64
// bits the counts of independent routes, binomials and the trinomial triangle, in GMP.
#include "Courses.h"
#include "StreamedCourses.h"

#include "ParamNames.h"
#include "Referee.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns the whole text of one search by joining the pieces in the order the sink gets them. The
// sink asks for more each time, so StreamCourses has to report true.
std::string Streamed(std::int32_t H, std::int32_t P, CourseFormat format = CourseFormat::Lines,
                     std::string_view sep = ",")
{
    std::string text;
    const bool done = StreamCourses(H, P, format, sep, [&](std::string_view piece) {
        text += piece;
        return true;
    });
    EXPECT_TRUE(done);
    return text;
}

// std::getline drops each newline and yields nothing after the last one, so a text that ends in a
// newline gets no empty last entry, and an empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(StreamCoursesTest, EveryWindowCaseAsTheWindowsSearch)
{
    // Both ranges start below zero, and the pars run past what fits: 20 holes make at most par
    // 100, yet the two texts must still agree up to par 150.
    for (std::int32_t H = -1; H <= 20; ++H) {
        for (std::int32_t P = -1; P <= 150; ++P) {
            for (const std::string_view sep : {",", ".", "\xe2\x80\xaf", ""}) {
                std::string expected;
                const auto collect = [&](std::string_view line) { (expected += line) += '\n'; };
                FindCourses(H, P, collect, sep);
                ASSERT_EQ(Streamed(H, P, CourseFormat::Lines, sep), expected) << H << " holes, par " << P;
            }
        }
    }
}

struct Course
{
    std::int32_t H, P;
};

using BeyondSixtyFourBits = testing::TestWithParam<Course>;

// Each line's count is C(H, A) * C(H - A, B), made here by GMP from scratch; and the
// counts add up to the coefficient of x^P in (x^3 + x^4 + x^5)^H, which is that of
// x^(P - 3H) in (1 + x + x^2)^H, built row by row as a trinomial triangle.
TEST_P(BeyondSixtyFourBits, CountsMatchIndependentRoutes)
{
    const auto [H, P] = GetParam();
    const std::regex shape(
        R"(^ *(\d+) par three, +(\d+) par four, +(\d+) par five, \(with ([\d,]+) (arrangements?)\)$)");
    mpz_t count, other, sum;
    mpz_inits(count, other, sum, nullptr);
    // Starting at -1 lets the first line have no par threes. A must then rise from line to line,
    // and as H, P and A fix B and C, no mix can come twice.
    std::int64_t lastA = -1;
    const std::vector<std::string> lines = Lines(Streamed(H, P));
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line.substr(0, 200);
        const long A = std::stol(m[1]), B = std::stol(m[2]), C = std::stol(m[3]);
        ASSERT_EQ(A + B + C, H);
        ASSERT_EQ(3 * A + 4 * B + 5 * C, P);
        ASSERT_GT(A, lastA);
        lastA = A;
        mpz_bin_uiui(count, static_cast<unsigned long>(H), static_cast<unsigned long>(A));
        mpz_bin_uiui(other, static_cast<unsigned long>(H - A), static_cast<unsigned long>(B));
        mpz_mul(count, count, other);
        std::string shown = m[4];
        std::erase(shown, ',');
        ASSERT_EQ(shown, RefereeDecimal(count)) << A << " par threes";
        ASSERT_EQ(m[5] == "arrangement", mpz_cmp_ui(count, 1) == 0);
        mpz_add(sum, sum, count);
    }

    // Row 0 is the polynomial 1. Each pass multiplies it by 1 + x + x^2, so row n has 2n + 1
    // entries.
    std::vector<mpz_t> row(1);
    mpz_init_set_ui(row[0], 1);
    for (std::int32_t n = 1; n <= H; ++n) {
        std::vector<mpz_t> next(row.size() + 2);
        for (std::size_t k = 0; k < next.size(); ++k) {
            mpz_init(next[k]);
            // Entry k adds up row[k - 2] to row[k], as far as they exist: 1 1 1 becomes 1 2 3 2 1.
            // The test on k keeps the unsigned k - 2 from wrapping round.
            for (std::size_t j = k >= 2 ? k - 2 : 0; j <= k && j < row.size(); ++j)
                mpz_add(next[k], next[k], row[j]);
        }
        // A vector frees its own storage but not what GMP allocated for the numbers, so the old
        // row is cleared before the swap hands it to `next`.
        for (mpz_t& old : row)
            mpz_clear(old);
        row.swap(next);
    }
    // Outside the row no mix fits: 50 holes at par 149 give k = -1, and par 251 gives 101, one
    // past the last index. The expected sum is then 0.
    const std::int64_t k = std::int64_t{P} - 3 * std::int64_t{H};
    mpz_set_ui(other, 0);
    if (k >= 0 && k < static_cast<std::int64_t>(row.size()))
        mpz_set(other, row[static_cast<std::size_t>(k)]);
    EXPECT_EQ(RefereeDecimal(sum), RefereeDecimal(other));
    EXPECT_EQ(lines.empty(), mpz_sgn(other) == 0);
    for (mpz_t& old : row)
        mpz_clear(old);
    mpz_clears(count, other, sum, nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Courses, BeyondSixtyFourBits, testing::Values(
    Course{20, 80}, Course{21, 84}, Course{24, 90}, Course{36, 144}, Course{72, 288}, Course{100, 350},
    Course{100, 499}, Course{250, 1000}, Course{500, 1999}, Course{1000, 4321}, Course{1000, 3001},
    Course{2000, 8000}, Course{2000, 9999}, Course{50, 149}, Course{50, 251}),
    [](const testing::TestParamInfo<Course>& info) {
        return "Holes" + NumberName(info.param.H) + "Par" + NumberName(info.param.P);
    });
// clang-format on

TEST(StreamCoursesTest, CsvRowsInPlainDigits)
{
    const std::vector<std::string> rows = Lines(Streamed(72, 288, CourseFormat::Csv, ","));
    // One header and 37 mixes: an average of four needs as many par fives as par threes, from 0 to
    // 36 of each.
    ASSERT_EQ(rows.size(), 38u);
    EXPECT_EQ(rows[0], "par3,par4,par5,arrangements");
    EXPECT_EQ(rows[1], "0,72,0,1");
    EXPECT_EQ(rows[2], "1,70,1,5112");
    EXPECT_EQ(rows[37], "36,0,36,442512540276836779204");
    // 18 holes reach par 90 at most, so the header stands alone.
    EXPECT_EQ(Streamed(18, 144, CourseFormat::Csv), "par3,par4,par5,arrangements\n");
    std::string window;
    const auto collect = [&](std::string_view line) { (window += line) += '\n'; };
    FindCourses(19, 76, collect, "");
    const std::vector<std::string> lines = Lines(window);
    const std::vector<std::string> csv = Lines(Streamed(19, 76, CourseFormat::Csv));
    ASSERT_EQ(csv.size(), lines.size() + 1);
    const std::regex count(R"(\(with (\d+) )");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(lines[i], m, count));
        EXPECT_EQ(csv[i + 1].substr(csv[i + 1].rfind(',') + 1), m[1].str());
    }
}

// The text comes in pieces of about a megabyte, and a sink that says stop stops it.
TEST(StreamCoursesTest, StreamsInPiecesAndStopsWhenTold)
{
    std::size_t pieces = 0, largest = 0, total = 0;
    ASSERT_TRUE(StreamCourses(20000, 80000, CourseFormat::Lines, ",", [&](std::string_view piece) {
        ++pieces;
        largest = std::max(largest, piece.size());
        total += piece.size();
        return true;
    }));
    EXPECT_GT(total, 90'000'000u);
    EXPECT_LE(largest, std::size_t{1} << 20);
    // With no piece above 2^20 bytes, a text of over 90,000,000 bytes has to come in at least 86
    // pieces.
    EXPECT_GT(pieces, total / (std::size_t{1} << 20));

    int calls = 0;
    // The sink says yes twice and no on its third call. A fourth call would show that the search
    // went on after being told to stop.
    EXPECT_FALSE(StreamCourses(20000, 80000, CourseFormat::Lines, ",", [&](std::string_view) { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(StreamCourses(5, 20, CourseFormat::Csv, ",", [](std::string_view) { return false; }));
}

} // namespace
