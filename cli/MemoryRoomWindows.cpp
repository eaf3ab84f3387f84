#include "MemoryRoom.h"

#include <cstdint>

// Windows never ends a process for the memory it takes: an allocation over a job's limit
// fails, and the command line answers that in its one line.
std::size_t MemoryRoom()
{
    return SIZE_MAX;
}
