#include "MemoryFaults.h"

// Memory limits are Linux's.
unsigned long long MemoryLimitKiB()
{
    return 0;
}

void StopOnMemoryFault(std::string) { }
