// The walk whose threads write their parts at their places: every line's length known
// ahead, to the byte, and the text put together from the places byte for byte what one
// thread writes in order; what is whole of it at any moment, and where a write fails.
#include "PlacedWalk.h"
#include "LineLengths.h"
#include "StreamedCourses.h"
#include "Walking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Course
{
    std::int32_t H, P;
};

// Par at both ends of each course's range and between; a single mix, two, and many; and
// courses whose counts are powers of ten (H holes of one kind and one of another count H).
constexpr Course Courses[] = {{1, 3},       {1, 4},       {2, 8},       {10, 31},      {18, 72},    {19, 76},
                              {100, 300},   {100, 301},   {100, 400},   {100, 499},    {100, 500},  {1000, 3001},
                              {1000, 3500}, {1000, 4000}, {1000, 4999}, {3000, 12000}, {3001, 9002}};

// An output of places, as a file is: what was written where, which bytes were, what the
// walk said was whole each time, and a write that fails from `failAt` on.
struct Places
{
    std::mutex mutex;
    std::string text;
    std::vector<bool> written;
    std::vector<std::uint64_t> cleans;
    bool wholeWhenClean = true; // every byte up to each clean was written by then
    std::uint64_t failAt = UINT64_MAX;
    int walkers = 0;

    PlacedSink Sink()
    {
        return {[this](std::uint64_t at, std::string_view piece) {
                    const std::lock_guard lock(mutex);
                    if (at + piece.size() > failAt)
                        return false;
                    if (text.size() < at + piece.size()) {
                        text.resize(at + piece.size());
                        written.resize(at + piece.size());
                    }
                    std::copy(piece.begin(), piece.end(), text.begin() + static_cast<std::ptrdiff_t>(at));
                    std::fill_n(written.begin() + static_cast<std::ptrdiff_t>(at), piece.size(), true);
                    return true;
                },
                [this](std::uint64_t bytes) {
                    const std::lock_guard lock(mutex);
                    wholeWhenClean = wholeWhenClean && bytes <= written.size()
                                     && std::all_of(written.begin(),
                                                    written.begin() + static_cast<std::ptrdiff_t>(bytes),
                                                    [](bool byte) { return byte; });
                    cleans.push_back(bytes);
                }};
    }
};

bool Place(Places& places, std::int32_t H, std::int32_t P, CourseFormat format, std::string_view sep, int threads,
           Arithmetic arithmetic = FastestArithmetic(), bool started = true)
{
    const DigitGroups groups(format == CourseFormat::Csv ? std::string_view() : sep);
    const RunAll run = Threads(started);
    return PlaceTogether(
        H, P, format == CourseFormat::Csv, groups, places.Sink(), threads,
        [&](int count, const std::function<void(int)>& work) {
            places.walkers = count;
            run(count, work);
        },
        arithmetic);
}

std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

TEST(LineLengths, AreTheLinesOfTheWalk)
{
    // Separators of no byte, one and three (a narrow no-break space); the lines of every
    // mix against those one thread writes.
    for (const auto [H, P] : Courses) {
        for (const CourseFormat format : {CourseFormat::Lines, CourseFormat::Csv}) {
            for (const std::string_view sep : {"", ",", "\u202f"}) {
                if (format == CourseFormat::Csv && !sep.empty())
                    continue;
                const std::string alone = Alone(H, P, format, sep);
                std::vector<std::string_view> lines = LinesOf(alone);
                if (format == CourseFormat::Csv)
                    lines.erase(lines.begin());
                const Mixes mixes = MixesOf(H, P);
                ASSERT_EQ(lines.size(), static_cast<std::size_t>(mixes.count));
                const DigitGroups groups(sep);
                for (const std::int64_t first : {std::int64_t{0}, mixes.count / 3}) {
                    LineLengths lengths(H, mixes, first, format == CourseFormat::Csv, groups);
                    for (std::size_t mix = static_cast<std::size_t>(first); mix < lines.size(); ++mix)
                        ASSERT_EQ(lengths.Next(), lines[mix].size())
                            << H << " holes, par " << P << ", mix " << mix << " from " << first << ": " << lines[mix];
                }
            }
        }
    }
}

TEST(LineLengths, CountDigitsAtPowersOfTen)
{
    struct Row
    {
        std::int64_t H, A, B, digits;
    };
    // H! / (A! B! C!): 1 for a course of one kind, H for one hole of another kind, C(H, 2) for two.
    const Row rows[] = {
        {1, 1, 0, 1},    {9, 8, 1, 1},      {10, 9, 1, 2},      {10, 0, 9, 2},         {99, 0, 98, 2},
        {100, 99, 0, 3}, {1000, 999, 1, 4}, {1000, 0, 1000, 1}, {100000, 1, 99999, 6}, {1000000, 999999, 0, 7},
        {5, 3, 2, 2},    {4, 2, 2, 1}};
    for (const Row& row : rows)
        EXPECT_EQ(CountDigits(row.H, row.A, row.B), static_cast<std::uint64_t>(row.digits))
            << row.H << " " << row.A << " " << row.B;
}

TEST(PlacedWalk, EveryThreadCountAndArithmeticWritesTheSameText)
{
    for (const auto [H, P] : Courses) {
        for (const CourseFormat format : {CourseFormat::Lines, CourseFormat::Csv}) {
            const std::string alone = Alone(H, P, format, "\u00a0");
            for (const Arithmetic arithmetic : {Arithmetic::Portable, Arithmetic::Avx2, Arithmetic::Avx512}) {
                if (!CanRun(arithmetic))
                    continue;
                for (int threads = 1; threads <= 8; ++threads) {
                    for (const bool started : {true, false}) {
                        Places places;
                        ASSERT_TRUE(Place(places, H, P, format, "\u00a0", threads, arithmetic, started));
                        ASSERT_EQ(places.text, alone) << H << " holes, par " << P << ", " << threads << " threads, "
                                                      << ArithmeticName(arithmetic) << ", started " << started;
                        EXPECT_TRUE(places.wholeWhenClean);
                        ASSERT_FALSE(places.cleans.empty());
                        EXPECT_TRUE(std::is_sorted(places.cleans.begin(), places.cleans.end()));
                        EXPECT_EQ(places.cleans.back(), alone.size());
                    }
                }
            }
        }
    }
}

TEST(PlacedWalk, ThreadsShareTheCourseInPiecesOfTheirSize)
{
    // 3,000 holes, 1,501 lines: every one of eight threads has pieces to walk, and so does
    // one thread; a course of two mixes has at most two pieces.
    for (const int threads : {1, 2, 8}) {
        Places places;
        EXPECT_TRUE(Place(places, 3000, 12000, CourseFormat::Lines, ",", threads));
        EXPECT_EQ(places.walkers, threads);
    }
    Places two;
    EXPECT_TRUE(Place(two, 1, 4, CourseFormat::Lines, ",", 8));
    EXPECT_LE(two.walkers, 2);
    EXPECT_EQ(two.text, Alone(1, 4, CourseFormat::Lines, ","));
}

TEST(PlacedWalk, AFailedWriteLeavesAWholeStartBehind)
{
    // The output fails from some byte on: the walk stops, and what it last called whole is
    // a start of one thread's text that ends at a line's end, every byte of it written.
    const std::string alone = Alone(3000, 12000, CourseFormat::Csv, "");
    for (const std::uint64_t failAt :
         {std::uint64_t{0}, std::uint64_t{10}, std::uint64_t{40}, alone.size() / 3, alone.size() - 1}) {
        for (const int threads : {1, 4}) {
            Places places;
            places.failAt = failAt;
            EXPECT_FALSE(Place(places, 3000, 12000, CourseFormat::Csv, "", threads)) << failAt;
            EXPECT_TRUE(places.wholeWhenClean) << failAt;
            const std::uint64_t clean = places.cleans.empty() ? 0 : places.cleans.back();
            EXPECT_LE(clean, failAt);
            EXPECT_EQ(places.text.substr(0, clean), alone.substr(0, clean)) << failAt;
            EXPECT_TRUE(clean == 0 || alone[clean - 1] == '\n') << failAt << ": whole to " << clean;
        }
    }
}

TEST(PlacedWalk, MemoryRunningOutOnAThreadIsThrownHere)
{
    for (const bool started : {true, false}) {
        std::atomic<int> calls = 0; // the sink is called from every thread
        const PlacedSink sink{[&](std::uint64_t, std::string_view) {
                                  if (++calls == 3)
                                      throw std::bad_alloc();
                                  return true;
                              },
                              {}};
        EXPECT_THROW(
            PlaceTogether(3000, 12000, false, DigitGroups(","), sink, 4, Threads(started), FastestArithmetic()),
            std::bad_alloc);
    }
}

TEST(PlacedWalk, StreamCoursesWritesAtThePlacesWhereThreadsShareACourse)
{
    // 30,000 holes is shared on four threads: the text goes to the places, none to the sink
    // in order; on one thread all of it goes to the sink.
    const std::string alone = Alone(30000, 120000, CourseFormat::Csv, "");
    for (const int threads : {1, 4}) {
        Places places;
        std::string ordered;
        StreamOptions options;
        options.threads = threads;
        options.runAll = Threads(true);
        options.placed = places.Sink();
        EXPECT_TRUE(StreamCourses(
            30000, 120000, CourseFormat::Csv, "",
            [&](std::string_view piece) {
                ordered += piece;
                return true;
            },
            options));
        EXPECT_EQ(threads == 1 ? ordered : places.text, alone) << threads;
        EXPECT_TRUE(threads == 1 ? places.text.empty() : ordered.empty()) << threads;
    }
}

} // namespace
