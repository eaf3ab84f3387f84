// The totals of a search against the sum of its own streamed counts, added up by GMP, and
// the summary's wording.
#include "Summary.h"
#include "StreamedCourses.h"

#include "ParamNames.h"
#include "Referee.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The mixes and the sum of their counts, from the CSV rows that StreamCourses writes.
CourseTotals Summed(std::int32_t H, std::int32_t P)
{
    std::string text;
    StreamCourses(H, P, CourseFormat::Csv, "", [&](std::string_view piece) {
        text += piece;
        return true;
    });
    CourseTotals totals;
    mpz_t sum, count;
    mpz_init(sum);
    mpz_init(count);
    std::istringstream rows(text);
    std::string row;
    std::getline(rows, row); // the header
    while (std::getline(rows, row)) {
        mpz_set_str(count, row.substr(row.rfind(',') + 1).c_str(), 10);
        mpz_add(sum, sum, count);
        ++totals.mixes;
    }
    totals.arrangements = RefereeDecimal(sum);
    mpz_clear(count);
    mpz_clear(sum);
    return totals;
}

struct Course
{
    std::int32_t H, P;
};

using TotalsCases = testing::TestWithParam<Course>;

TEST_P(TotalsCases, AreTheSumOfTheLines)
{
    const auto [H, P] = GetParam();
    const CourseTotals fast = TotalCourses(H, P);
    const CourseTotals summed = Summed(H, P);
    EXPECT_EQ(fast.mixes, summed.mixes);
    EXPECT_EQ(fast.arrangements, summed.arrangements);
}

// The smallest courses, every par from one below the lowest to one above the highest; the
// window's; and larger ones, at the middle, near the ends and past them.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Courses, TotalsCases, testing::Values(
    Course{1, 2}, Course{1, 3}, Course{1, 4}, Course{1, 5}, Course{1, 6},
    Course{2, 5}, Course{2, 6}, Course{2, 7}, Course{2, 8}, Course{2, 9}, Course{2, 10}, Course{2, 11},
    Course{18, 54}, Course{18, 55}, Course{18, 72}, Course{18, 89}, Course{18, 90}, Course{18, 100},
    Course{19, 76}, Course{20, 80}, Course{21, 84}, Course{100, 301}, Course{100, 400}, Course{100, 499},
    Course{1000, 3000}, Course{1000, 4001}, Course{1000, 4321}, Course{3000, 12000}, Course{3000, 14999},
    Course{3000, 15001}),
    [](const testing::TestParamInfo<Course>& info) {
        return "Holes" + NumberName(info.param.H) + "Par" + NumberName(info.param.P);
    });
// clang-format on

TEST(TotalCourses, NothingFitsOutsideTheRange)
{
    for (const Course c : {Course{18, 53}, Course{18, 91}, Course{-1, 0}, Course{0, 1}, Course{1000000, 2999999}}) {
        const CourseTotals totals = TotalCourses(c.H, c.P);
        EXPECT_EQ(totals.mixes, 0) << c.H << " holes, par " << c.P;
        EXPECT_EQ(totals.arrangements, "0") << c.H << " holes, par " << c.P;
    }
}

// On threads the totals are the same, for every count of threads: the halves of a large sum
// are made at once, and the products that join them, as far down as the threads go; each
// pair of jobs at once is one call of `together`. A sum shared on 2^L threads makes its
// halves at once (one pair) and its four products at once (three pairs, or one where L is 1).
// Where the memory given is short, fewer levels are shared: each takes some tens of bytes a
// mix more.
TEST(TotalCourses, AreTheSameOnThreads)
{
    struct Shared
    {
        std::int32_t H, P;
        int threads, pairs; // the pairs of jobs run at once
        std::size_t memory = SIZE_MAX;
    };
    // 10,001 mixes at 20,000 holes and par 80,000: halves of 5,000 are shared, of 2,500 not.
    // clang-format off
    for (const Shared c : {Shared{20000, 80000, 2, 2}, Shared{20000, 80000, 3, 2}, Shared{20000, 80000, 4, 8},
                           Shared{20000, 80000, 8, 12}, Shared{20000, 80001, 4, 8}, Shared{100000, 400000, 256, 60},
                           Shared{3000, 12000, 8, 0}, Shared{20000, 60000, 8, 0}, Shared{20000, 80000, 1, 0},
                           Shared{20000, 80000, 8, 8, 1'200'000}, Shared{20000, 80000, 8, 2, 900'000},
                           Shared{20000, 80000, 8, 0, 600'000}}) {
        // clang-format on
        std::atomic<int> pairs = 0;
        const RunTogether together = [&](const std::function<void()>& first, const std::function<void()>& second) {
            ++pairs;
            std::thread thread(second);
            first();
            thread.join();
        };
        const CourseTotals shared = TotalCourses(c.H, c.P, c.threads, together, c.memory);
        const CourseTotals alone = TotalCourses(c.H, c.P);
        EXPECT_EQ(shared.mixes, alone.mixes) << c.H << " holes, par " << c.P << ", " << c.threads << " threads";
        EXPECT_EQ(shared.arrangements, alone.arrangements) << c.H << " holes, par " << c.P << ", " << c.threads;
        EXPECT_EQ(pairs, c.pairs) << c.H << " holes, par " << c.P << ", " << c.threads << " threads, " << c.memory
                                  << " bytes";
    }
}

struct Said
{
    const char* name;
    std::int64_t H, P, mixes;
    const char* arrangements;
    const char* sep;
    const char* summary;
};

using SummaryCases = testing::TestWithParam<Said>;

TEST_P(SummaryCases, SayWhatTheWindowSays)
{
    const Said& c = GetParam();
    EXPECT_EQ(CourseSummary(c.H, c.P, c.mixes, c.arrangements, c.sep, "|"), c.summary);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SummaryCases, testing::Values(
    Said{"Championship", 18, 72, 10, "44152809", ",", "18 holes, par 72: 10 mixes,|44,152,809 arrangements."},
    Said{"OneOfEach", 1, 4, 1, "1", ",", "1 hole, par 4: 1 mix,|1 arrangement."},
    Said{"NothingFits", 18, 100, 0, "0", ",", "18 holes, par 100: no mix fits;|18 holes make par 54 to 90."},
    Said{"NothingFitsOneHole", 1, 1, 0, "0", ",", "1 hole, par 1: no mix fits;|1 hole makes par 3 to 5."},
    Said{"FullStops", 2000, 8000, 1001, "1234567", ".", "2.000 holes, par 8.000: 1.001 mixes,|1.234.567 arrangements."},
    Said{"NarrowSpaces", 1000000, 4000000, 500001, "1000", "\u202f",
         "1\u202f000\u202f000 holes, par 4\u202f000\u202f000: 500\u202f001 mixes,|1\u202f000 arrangements."},
    Said{"NoSeparator", 3000, 99999, 0, "0", "", "3000 holes, par 99999: no mix fits;|3000 holes make par 9000 to 15000."}),
    [](const testing::TestParamInfo<Said>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
