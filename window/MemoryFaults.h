#pragma once

#include <string>

// When the process's memory is limited (ulimit -v), the limit in KiB; otherwise 0.
unsigned long long MemoryLimitKiB();

// From now on a memory fault (SIGSEGV, SIGBUS) or a library giving up (SIGTRAP, SIGABRT)
// writes `line` to standard error and exits 1 instead of dumping core; for a process
// whose memory is limited, where libraries that do not check an allocation fault when it
// fails, and GLib traps after saying it could not allocate.
void StopOnMemoryFault(std::string line);
