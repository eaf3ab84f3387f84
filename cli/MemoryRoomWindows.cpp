#include "MemoryRoom.h"

// Windows never ends a process for the memory it takes: an allocation over a job's limit
// fails, and the command line answers that in its one line.
std::uint64_t MemoryRoom()
{
    return UINT64_MAX;
}
