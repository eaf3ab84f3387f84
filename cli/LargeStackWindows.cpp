/*
 * Runs the work on std::thread where threads are needed and joins them all before returning, with
 * the calling thread taking its share and whatever could not be started.
 */
#include "LargeStack.h"

#include <windows.h>

#include <system_error>
#include <thread>
#include <vector>

// A Windows program's stack is the one it was linked with, which no user setting limits.
void RunOnLargeStack(const std::function<void()>& work)
{
    work();
}

void RunBothOnLargeStacks(const std::function<void()>& first, const std::function<void()>& second)
{
    std::thread thread;
    try {
        thread = std::thread(second);
    } catch (const std::system_error&) {
    }
    first();
    if (thread.joinable())
        thread.join();
    else
        second();
}

void RunAllOnLargeStacks(int count, const std::function<void(int index)>& work)
{
    std::vector<std::thread> threads;
    // Ends at the first index without a thread: with count 4 and a failure at 2, thread 1 runs
    // beside work(0), then work(2) and work(3) follow here.
    int started = 1;
    try {
        for (; started < count; ++started)
            threads.emplace_back(work, started);
    } catch (const std::system_error&) {
    }
    work(0);
    for (std::thread& thread : threads)
        thread.join();
    for (int index = started; index < count; ++index)
        work(index);
}
