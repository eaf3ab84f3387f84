#include "Machine.h"

#include <windows.h>

#include <bit>
#include <cstdint>

int AvailableCores()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    return std::popcount(static_cast<unsigned long long>(process));
}

// Windows never ends a process for the memory it takes: an allocation over a job's limit
// fails, and the command line answers that in its one line.
std::size_t MemoryRoom()
{
    return SIZE_MAX;
}
