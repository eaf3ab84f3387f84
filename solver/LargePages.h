#pragma once

#include <cstddef>

// Asks the system to back the whole 2 MiB pages within the `bytes` from `data` with pages
// of that size, where it has them (on Linux, transparent huge pages as madvise asks for
// them; nothing elsewhere), before their first touch: a chunk's text of some megabytes
// then costs a few page faults instead of one every 4 KiB, and its moves fewer misses of
// the page tables. A hint: where the system declines, nothing changes. One file for each
// system (LargePagesLinux.cpp, LargePagesWindows.cpp).
void AskForLargePages(void* data, std::size_t bytes);
