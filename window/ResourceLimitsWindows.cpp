#include "ResourceLimits.h"

// Windows limits neither for a program.
unsigned long long OpenFileLimit()
{
    return 0;
}

unsigned long long ProcessLimit()
{
    return 0;
}
