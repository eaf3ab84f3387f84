#pragma once

#include <cstddef>

// Copies `bytes` from `from` to `to`, as std::memcpy does, with stores that go around the
// processor's caches where it has them (on x86-64, SSE2's non-temporal stores). For a text
// far larger than the caches that nothing reads again before it is written out: ordinary
// stores would first fetch every cache line of it from memory. The bytes are seen by every
// other thread once it returns.
void MoveOut(char* to, const char* from, std::size_t bytes);
