#pragma once

#include <cstddef>
#include <functional>

// The stack the command line's work runs on, whatever the process's own limit (ulimit -s):
// GMP takes its temporaries from the stack, over 64 KiB of it for a summary at 100,000
// holes, and recursion deepens with the course.
inline constexpr std::size_t LargeStackBytes = std::size_t{16} << 20;

// Runs `work` to its end on a thread with a stack of LargeStackBytes; where no such thread
// can be started (memory or the limit of processes running out), and on Windows, where no
// user limit shrinks a program's stack, on the calling thread.
void RunOnLargeStack(const std::function<void()>& work);
