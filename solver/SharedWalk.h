#pragma once

#include "MixWalk.h"
#include "StreamedCourses.h"

#include <cstddef>
#include <cstdint>

// How a walk is cut into chunks. Each pair of chunks starts from a count of its own, which
// GMP makes and converts to decimal at the cost of some hundreds of lines (StartLines in
// the .cpp has the figures), so chunks are as large as the bound on the texts held at once
// allows.
struct ChunkSizes
{
    std::size_t held = std::size_t{64} << 20;    // the texts held at once, whatever the threads
    std::size_t largest = std::size_t{16} << 20; // a chunk's text at most, unless a line is longer
    // Below least * 4 / (threads - 1) bytes of text a course is written sooner alone: each
    // chunk's first count and its text's way through memory cost the threads about a third
    // of the walk at two threads (at 100,000 holes, two threads gained 1.14x on 460 MB and
    // lost 1.2x on 165 MB; four gained 1.15x there and lost on 73 MB; fifteen gained there).
    std::size_t least = std::size_t{64} << 20;
    // The lines a chunk holds at least, whatever a start costs: at 1,000,000 holes a chunk
    // within the bound holds a line or two, and the threads would lose.
    std::size_t lines = 32;
};

// Whether walking a course on `threads` threads gains more than the counts made at the
// chunks' starts cost: where its text is large for that many threads (see
// ChunkSizes::least), chunks of enough lines leave room for two walkers at least, and
// the walkers, each pair of chunks paying for its start, are expected to be faster than
// one thread stepping with `arithmetic`.
bool WorthSharing(std::int32_t H, std::int32_t P, const DigitGroups& groups, int threads, Arithmetic arithmetic,
                  const ChunkSizes& sizes = {});

// Whether a course's text is large enough, some megabytes, that writing it on a thread
// of its own, while the next is made, gains more than the thread costs.
bool WorthAWriter(std::int32_t H, std::int32_t P, const DigitGroups& groups);

// StreamCourses on `threads` threads through `runAll`, and one more that writes: the
// mixes are cut into chunks, walked on the threads in pairs from the count where the two
// meet, the one before down and the one after up, and their texts handed to `write` in
// order, a chunk a call, on the calling thread, with at most `sizes.held` bytes held (or
// two chunks, where a line is longer).
// The text is the same as one thread's; the counts are stepped with `arithmetic`. A
// std::bad_alloc on any thread stops them all and is thrown here.
bool StreamTogether(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, const CourseTextSink& write,
                    int threads, const RunAll& runAll, Arithmetic arithmetic, const ChunkSizes& sizes = {});
