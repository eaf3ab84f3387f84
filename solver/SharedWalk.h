#pragma once

#include "MixWalk.h"
#include "StreamedCourses.h"

#include <cstddef>
#include <cstdint>

// How a walk is cut into chunks, and the chunks into runs. Each run starts from a count of
// its own, which GMP makes and converts to decimal at the cost of some hundreds of lines
// (StartLines in the .cpp has the figures), so runs are as long as the bound on the texts
// held at once allows.
struct ChunkSizes
{
    std::size_t held = std::size_t{64} << 20;    // the texts held at once, whatever the threads
    std::size_t largest = std::size_t{16} << 20; // a chunk's text at most, unless a line is longer
    // Below least * 4 / (threads - 1) bytes of text a course is written sooner alone: each
    // run's first count and its text's way through memory cost the threads about a third
    // of the walk at two threads (at 100,000 holes, two threads gained 1.14x on 460 MB and
    // lost 1.2x on 165 MB; four gained 1.15x there and lost on 73 MB; fifteen gained there).
    std::size_t least = std::size_t{64} << 20;
    // The lines a run holds at least, whatever a start costs: at 1,000,000 holes a run
    // within the bound holds a few dozen lines, and the threads would lose.
    std::size_t lines = 32;
};

// Whether walking a course on `threads` threads gains more than the counts made at the
// runs' starts cost: where its text is large for that many threads (see
// ChunkSizes::least), runs of enough lines leave room for two walkers at least, and the
// walkers, each run paying for its start, are expected to be faster than one thread
// stepping with `arithmetic`.
bool WorthSharing(std::int32_t H, std::int32_t P, const DigitGroups& groups, int threads, Arithmetic arithmetic,
                  const ChunkSizes& sizes = {});

// Whether a course's text is large enough, some megabytes, that writing it on a thread
// of its own, while the next is made, gains more than the thread costs.
bool WorthAWriter(std::int32_t H, std::int32_t P, const DigitGroups& groups);

// StreamCourses on `threads` threads through `runAll`, the calling thread one of them:
// the mixes are cut into chunks, and the chunks into runs, each walked on one thread from
// a count of its own; the chunks' texts are handed to `write` in order, a chunk a call,
// by the thread that ends the oldest, with at most `sizes.held` bytes held (or a chunk
// for each thread and one more, where a line is longer).
// The text is the same as one thread's; the counts are stepped with `arithmetic`. With
// `alongside` (for a slow sink, a pipe), one more thread writes the chunks while it runs,
// so that the walkers go on walking. A std::bad_alloc on any thread stops them all and is
// thrown here.
bool StreamTogether(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, const CourseTextSink& write,
                    int threads, const RunAll& runAll, Arithmetic arithmetic, const ChunkSizes& sizes = {},
                    bool alongside = false);
