#include "LargeStack.h"

#include <windows.h>

#include <bit>
#include <system_error>
#include <thread>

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

int AvailableCores()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    return std::popcount(static_cast<unsigned long long>(process));
}
