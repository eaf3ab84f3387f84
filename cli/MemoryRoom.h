#pragma once

#include <cstddef>

// How many more bytes the process may take before the system ends it, one file for each
// system (MemoryRoomLinux.cpp, MemoryRoomWindows.cpp): on Linux, what is left under the
// memory limit of its control group (a container's, a service's), over which the kernel
// kills the process instead of failing an allocation; SIZE_MAX where no such limit is set
// or none can be read.
std::size_t MemoryRoom();
