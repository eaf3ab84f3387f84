#pragma once

#include "MixWalk.h"
#include "StreamedCourses.h"

#include <cstdint>

// StreamCourses on up to `threads` threads through `runAll`, the calling thread one of
// them, each putting its part of the text at its place through `placed`: the mixes are
// cut into pieces whose bytes are known ahead (LineLengths), larger ones first and
// smaller towards the end so that the threads end together, and each piece is walked by
// one thread from a count of its own. The text is the same as one thread's, and `clean`
// follows it. A std::bad_alloc on any thread stops them all and is thrown here.
bool PlaceTogether(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, const PlacedSink& placed,
                   int threads, const RunAll& runAll, Arithmetic arithmetic);
