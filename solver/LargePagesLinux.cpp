#include "LargePages.h"

#include <cstdint>

#include <sys/mman.h>

void AskForLargePages(void* data, std::size_t bytes)
{
    // madvise takes whole pages; a large page is used only where one lies whole within.
    constexpr std::uintptr_t Large = LargePage;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + Large - 1) & ~(Large - 1);
    const std::uintptr_t to = (begin + bytes) & ~(Large - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
