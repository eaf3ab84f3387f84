// The walk on several threads: cut into chunks of every size down to one line, written in
// order, the text is byte for byte what one thread writes.
#include "SharedWalk.h"
#include "MixWalk.h"
#include "MoveOut.h"
#include "StreamedCourses.h"
#include "Walking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Shared
{
    std::string text;
    int calls = 0;
    std::size_t largest = 0; // the largest piece
};

Shared Together(std::int32_t H, std::int32_t P, CourseFormat format, std::string_view sep, int threads,
                const ChunkSizes& sizes, bool started = true, bool alongside = false)
{
    Shared shared;
    const DigitGroups groups(format == CourseFormat::Csv ? std::string_view() : sep);
    EXPECT_TRUE(StreamTogether(
        H, P, format == CourseFormat::Csv, groups,
        [&](std::string_view piece) {
            shared.text += piece;
            ++shared.calls;
            shared.largest = std::max(shared.largest, piece.size());
            return true;
        },
        threads, Threads(started), FastestArithmetic(), sizes, alongside));
    return shared;
}

struct Course
{
    std::int32_t H, P;
};

// Par at both ends of each course's range and between; a single mix, two, and many.
constexpr Course Courses[] = {{1, 3},       {1, 4},       {1, 5},       {2, 8},        {18, 72},    {19, 76},
                              {100, 300},   {100, 301},   {100, 400},   {100, 499},    {100, 500},  {1000, 3000},
                              {1000, 3500}, {1000, 4000}, {1000, 4750}, {3000, 12000}, {3001, 9002}};

TEST(SharedWalk, EveryChunkSizeAndThreadCountWritesTheSameText)
{
    // A chunk of one line each (on the smaller courses: a thousand chunks is enough), a few
    // lines, some hundred kilobytes.
    const ChunkSizes sizes[] = {{16 << 10, 1, 0, 1}, {64 << 10, 16 << 10, 0, 1}, {1 << 20, 256 << 10, 0, 1}};
    for (const auto [H, P] : Courses) {
        for (const CourseFormat format : {CourseFormat::Lines, CourseFormat::Csv}) {
            const std::string alone = Alone(H, P, format, "\u00a0");
            for (const ChunkSizes& size : sizes) {
                if (size.largest == 1 && H > 1000)
                    continue;
                for (int threads = 1; threads <= 8; ++threads) {
                    const Shared shared = Together(H, P, format, "\u00a0", threads, size);
                    ASSERT_EQ(shared.text, alone)
                        << H << " holes, par " << P << ", " << threads << " threads, " << size.held << " bytes held";
                }
            }
        }
    }
}

TEST(SharedWalk, ChunksAreAsLargeAsTheBoundAllows)
{
    // 1,000 holes: 501 lines of up to 700 bytes, most of them shorter. With chunks of 1 byte
    // at most, a line a chunk; with 256 KiB held, the bound less the walkers' own room (six
    // lines each) cut into 32 chunks, each of as many lines as fit at their own length, not
    // the longest line's: hardly more chunks than the bytes need (at the longest line's
    // length, 50 against 37 here).
    const Shared small = Together(1000, 4000, CourseFormat::Lines, ",", 4, {16 << 10, 1, 0, 1});
    EXPECT_EQ(small.calls, 501);
    const Shared bounded = Together(1000, 4000, CourseFormat::Lines, ",", 4, {256 << 10, 1 << 20, 0, 1});
    constexpr std::size_t most = (256 << 10) / 32;
    constexpr std::size_t least = ((256 << 10) - 6 * 4 * 1024) / 32;
    EXPECT_LE(bounded.largest, most);
    EXPECT_LE(static_cast<std::size_t>(bounded.calls), 4 * (bounded.text.size() / least + 1) / 3) << bounded.calls;
    EXPECT_EQ(bounded.text, small.text);
}

TEST(SharedWalk, StartsNoMoreWalkersThanChunks)
{
    // 1,000 holes in chunks of some kilobytes: about a dozen chunks for 64 threads.
    int walkers = 0;
    Shared shared;
    EXPECT_TRUE(StreamTogether(
        1000, 4000, false, DigitGroups(","),
        [&](std::string_view piece) {
            shared.text += piece;
            ++shared.calls;
            return true;
        },
        64,
        [&](int count, const std::function<void(int)>& work) {
            walkers = count;
            Threads(true)(count, work);
        },
        FastestArithmetic(), {1 << 20, 256 << 10, 0, 1}));
    EXPECT_EQ(shared.text, Alone(1000, 4000, CourseFormat::Lines, ","));
    EXPECT_GE(walkers, 2);
    EXPECT_LE(walkers, shared.calls);
}

// A chunk's text keeps its lines in order, each made in pieces, grows when a line needs
// more room than is left, and starts empty again, keeping its room, for the next chunk.
TEST(SharedWalk, StagedTextHoldsTheLinesInOrder)
{
    Output text{Output::Staged{}};
    std::vector<char> room(4096);
    std::vector<char> stage;
    for (const std::size_t bytes : {std::size_t{8}, room.size()}) {
        text.Reuse(room.data(), bytes, stage);
        EXPECT_EQ(text.Text(), "");
        for (const std::string_view line : {"3,2,1\n", "a longer line than the room\n", "1,2,3\n"}) {
            char* out = text.Room(line.size());
            const std::size_t half = line.size() / 2;
            text.Done(std::copy(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(half), out));
            out = text.Room(line.size() - half);
            text.Done(std::copy(line.begin() + static_cast<std::ptrdiff_t>(half), line.end(), out));
        }
        EXPECT_EQ(text.Text(), "3,2,1\na longer line than the room\n1,2,3\n") << bytes << " bytes of room";
    }
}

// A line moved into its chunk lands whole, wherever in the chunk it starts and however
// its length falls against the moves' steps of 16 and 64 bytes, and touches nothing else.
TEST(SharedWalk, MovedLinesLandWholeAtEveryPlace)
{
    std::string from(1000, '\0');
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<char>('a' + i % 26);
    for (std::size_t at = 0; at < 16; ++at) {
        for (const std::size_t bytes : {0, 1, 15, 16, 17, 63, 64, 65, 127, 128, 129, 200, 999}) {
            std::string to(1024 + 32, '#');
            MoveOut(to.data() + at, from.data(), bytes);
            EXPECT_EQ(to.substr(0, at), std::string(at, '#')) << at << ' ' << bytes;
            EXPECT_EQ(to.substr(at, bytes), from.substr(0, bytes)) << at << ' ' << bytes;
            EXPECT_EQ(to.substr(at + bytes), std::string(to.size() - at - bytes, '#')) << at << ' ' << bytes;
        }
    }
}

TEST(SharedWalk, WithoutThreadsTheCallingThreadWalksAlone)
{
    for (const auto [H, P] : {Course{1000, 4000}, Course{3000, 12000}}) {
        const Shared shared = Together(H, P, CourseFormat::Csv, "", 6, {64 << 10, 16 << 10, 0, 1}, false);
        EXPECT_EQ(shared.text, Alone(H, P, CourseFormat::Csv, ""));
        EXPECT_GT(shared.calls, 10);
    }
}

TEST(SharedWalk, AWritingThreadWritesTheSameText)
{
    // The chunks written by a thread of their own, which runs with the walkers or, where it
    // could not start, only after them: from one chunk to many, one walker to eight.
    for (const auto [H, P] : {Course{1, 4}, Course{100, 400}, Course{1000, 3500}, Course{3000, 12000}}) {
        const std::string alone = Alone(H, P, CourseFormat::Lines, ",");
        for (const int threads : {1, 2, 4, 8}) {
            for (const bool started : {true, false})
                ASSERT_EQ(
                    Together(H, P, CourseFormat::Lines, ",", threads, {64 << 10, 4 << 10, 0, 1}, started, true).text,
                    alone)
                    << H << " holes, " << threads << " threads, started " << started;
        }
    }
}

TEST(SharedWalk, StopsWhenTheWriteIsRefused)
{
    for (const bool alongside : {false, true}) {
        for (int threads : {1, 2, 8}) {
            int calls = 0;
            std::string text;
            const DigitGroups groups(",");
            EXPECT_FALSE(StreamTogether(
                3000, 12000, false, groups,
                [&](std::string_view piece) {
                    text += piece;
                    return ++calls < 3;
                },
                threads, Threads(true), FastestArithmetic(), {64 << 10, 16 << 10, 0, 1}, alongside));
            EXPECT_EQ(calls, 3) << threads << " threads, alongside " << alongside;
            EXPECT_EQ(text, Alone(3000, 12000, CourseFormat::Lines, ",").substr(0, text.size()));
        }
    }
}

// Through StreamCourses: a course too small to gain stays on one thread, a large one is
// shared, in chunks of megabytes; the fewer the threads, the more text it takes to gain.
// Courses of long lines, whose chunks within the bound hold few, are shared only where
// the lines are slow enough, or the threads many enough, to pay for the chunks' starts.
TEST(SharedWalk, StreamCoursesSharesLargeCoursesOnly)
{
    const DigitGroups groups(",");
    const DigitGroups plain("");
    const struct
    {
        std::int32_t H, P;
        int threads;
        Arithmetic arithmetic;
        const DigitGroups& groups;
        bool shared;
    } rows[] = {
        {3000, 12000, 4, Arithmetic::Avx512, groups, false},
        {5, 20, 4, Arithmetic::Avx512, groups, false},
        {30000, 120000, 4, Arithmetic::Avx512, groups, true},
        {30000, 120000, 2, Arithmetic::Avx512, groups, false},
        {50000, 200000, 2, Arithmetic::Avx512, groups, true},
        {12000, 48000, 4, Arithmetic::Avx512, groups, false},
        {12000, 48000, 16, Arithmetic::Avx512, groups, true},
        {12000, 48000, 1, Arithmetic::Avx512, groups, false},
        // CSV at 500,000 holes: on AVX2, two threads 1.35 times as fast as one (30.9 s
        // against 22.9 s; Gain's estimate 1.38). On AVX-512 a line takes less time against
        // a run's start: the estimate is 1.11 on two threads and 1.12 on four, and fifteen
        // threads walk on four. Measured when chunks went in pairs, plain C++ on four
        // threads was 2.2 times as fast as one, and AVX-512 at 400,000 holes 1.43.
        {500000, 2000000, 2, Arithmetic::Avx512, plain, true},
        {500000, 2000000, 4, Arithmetic::Avx512, plain, true},
        {500000, 2000000, 15, Arithmetic::Avx512, plain, true},
        {500000, 2000000, 4, Arithmetic::Portable, plain, true},
        {400000, 1600000, 4, Arithmetic::Avx512, plain, true},
        {300000, 1200000, 4, Arithmetic::Avx2, groups, true},
        // A line of half a megabyte: a chunk or two within the bound.
        {1000000, 4000000, 4, Arithmetic::Avx512, groups, false},
        {1000000, 4000000, 16, Arithmetic::Portable, groups, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(WorthSharing(row.H, row.P, row.groups, row.threads, row.arithmetic), row.shared)
            << row.H << " holes, par " << row.P << ", " << row.threads << " threads, " << ArithmeticName(row.arithmetic)
            << ", separator '" << row.groups.Separator() << "'";
    }
    for (const auto [H, P] : {Course{3000, 12000}, Course{30000, 120000}}) {
        std::string text;
        std::size_t largest = 0;
        EXPECT_TRUE(StreamCourses(H, P, CourseFormat::Csv, "",
                                  [&](std::string_view piece) {
                                      text += piece;
                                      largest = std::max(largest, piece.size());
                                      return true;
                                  },
                                  {4, Threads(true)}));
        EXPECT_EQ(text, Alone(H, P, CourseFormat::Csv, ""));
        if (WorthSharing(H, P, groups, 4, FastestArithmetic())) {
            EXPECT_GT(largest, std::size_t{1} << 20) << "in chunks, not in the one thread's pieces";
        }
    }
}

// Where the system leaves little memory (a container's limit), the threads hold less of
// the text, in smaller chunks, and where that leaves too little to gain, one thread walks.
TEST(SharedWalk, StreamCoursesKeepsWithinTheMemoryGiven)
{
    const std::string alone = Alone(30000, 120000, CourseFormat::Csv, "");
    for (const std::size_t memory : {SIZE_MAX, std::size_t{8} << 20, std::size_t{1} << 20}) {
        std::string text;
        std::size_t largest = 0;
        int threads = 1;
        StreamOptions options{4, [&](int count, const std::function<void(int)>& work) {
                                  threads = count;
                                  Threads(true)(count, work);
                              }};
        options.memory = memory;
        EXPECT_TRUE(StreamCourses(
            30000, 120000, CourseFormat::Csv, "",
            [&](std::string_view piece) {
                text += piece;
                largest = std::max(largest, piece.size());
                return true;
            },
            options));
        EXPECT_EQ(text, alone) << memory << " bytes";
        if (memory == SIZE_MAX) {
            EXPECT_EQ(threads, 4);
            EXPECT_GT(largest, std::size_t{1} << 20) << "in chunks, not in the one thread's pieces";
            EXPECT_LE(largest, ChunkSizes{}.held / 32) << "the bound cut into 32 chunks";
        } else if (memory == std::size_t{8} << 20) {
            EXPECT_EQ(threads, 4) << "runs of some megabytes still gain";
            EXPECT_LE(largest, memory / 32) << "the bound cut into 32 chunks";
        } else {
            EXPECT_EQ(threads, 1) << "runs too short to gain within a megabyte";
        }
    }
}

} // namespace

namespace {

// Written alongside, on a thread of its own: the same text, from one call at a time, and a
// refused write stops it; where the thread cannot start, the walk writes for itself.
TEST(WriteAlongside, WritesTheSameTextOneCallAtATime)
{
    for (const bool started : {true, false}) {
        for (const auto [H, P] : {Course{1000, 4000}, Course{12000, 48000}, Course{20000, 70000}}) {
            std::string text;
            std::atomic<int> inside{0};
            bool overlapped = false;
            bool elsewhere = false; // written on a thread other than the caller's
            EXPECT_TRUE(StreamCourses(H, P, CourseFormat::Lines, ",",
                                      [&, caller = std::this_thread::get_id()](std::string_view piece) {
                                          overlapped = overlapped || inside.fetch_add(1) != 0;
                                          elsewhere = elsewhere || std::this_thread::get_id() != caller;
                                          text += piece;
                                          inside.fetch_sub(1);
                                          return true;
                                      },
                                      {1, Threads(started), true}));
            EXPECT_FALSE(overlapped);
            // From some 4 MB of text on (1,000 holes make 0.3 MB).
            EXPECT_EQ(elsewhere, started && H > 1000) << H << " holes, par " << P;
            EXPECT_EQ(text, Alone(H, P, CourseFormat::Lines, ",")) << H << " holes, par " << P;
        }
    }
}

TEST(WriteAlongside, StopsWhenTheWriteIsRefused)
{
    for (const bool started : {true, false}) {
        int calls = 0;
        EXPECT_FALSE(StreamCourses(12000, 48000, CourseFormat::Csv, "", [&](std::string_view) { return ++calls < 3; },
                                   {1, Threads(started), true}));
        EXPECT_EQ(calls, 3);
    }
}

} // namespace
