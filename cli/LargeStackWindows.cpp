#include "LargeStack.h"

// A Windows program's stack is the one it was linked with, which no user setting limits.
void RunOnLargeStack(const std::function<void()>& work)
{
    work();
}
