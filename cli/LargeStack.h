#pragma once

#include <cstddef>
#include <functional>

// The threads the command line's work runs on, each with a stack of its own size whatever
// the process's limit (ulimit -s): GMP takes its temporaries from the stack, over 64 KiB
// of it for a summary at 100,000 holes, and recursion deepens with the course.
inline constexpr std::size_t LargeStackBytes = std::size_t{16} << 20;

// Runs `work` to its end on a thread with a stack of LargeStackBytes; where no such thread
// can be started (memory or the limit of processes running out), and on Windows, where no
// user limit shrinks a program's stack, on the calling thread.
void RunOnLargeStack(const std::function<void()>& work);

// Runs `first` on the calling thread and `second` at the same time on a thread of its own
// with a stack of LargeStackBytes, and returns when both have ended; where no thread can
// be started, `second` runs after `first`.
void RunBothOnLargeStacks(const std::function<void()>& first, const std::function<void()>& second);

// Runs work(0) on the calling thread and work(1) to work(count - 1) each on a thread of
// its own with a stack of LargeStackBytes, all at once, and returns when all have ended;
// the work of a thread that cannot be started runs after work(0).
void RunAllOnLargeStacks(int count, const std::function<void(int index)>& work);
