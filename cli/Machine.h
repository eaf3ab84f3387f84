#pragma once

#include <cstddef>

// What of the machine the process may use, one file for each system (MachineLinux.cpp,
// MachineWindows.cpp).

// How many processors the program may run on: its affinity, not the machine's count, and
// on Linux no more than its control group's CPU quota gives time for (a container's
// --cpus); at least 1.
int AvailableCores();

// How many more bytes the process may take before the system ends it: on Linux, what is
// left under the memory limit of its control group (a container's, a service's), over
// which the kernel kills the process instead of failing an allocation; SIZE_MAX where no
// such limit is set or none can be read.
std::size_t MemoryRoom();
