#include "ResourceLimits.h"

// Windows limits none of these for a program: its stack is the one it was linked with.
unsigned long long OpenFileLimit()
{
    return 0;
}

unsigned long long ProcessLimit()
{
    return 0;
}

unsigned long long StackLimitKiB()
{
    return 0;
}
