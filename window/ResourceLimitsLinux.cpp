/*
 * One query of the soft limit serves all three functions; 0 means no limit or a failed query.
 */
#include "ResourceLimits.h"

#include <sys/resource.h>

namespace {

unsigned long long Limit(int resource)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return limit.rlim_cur;
}

} // namespace

unsigned long long OpenFileLimit()
{
    return Limit(RLIMIT_NOFILE);
}

unsigned long long ProcessLimit()
{
    return Limit(RLIMIT_NPROC);
}

unsigned long long StackLimitKiB()
{
    // The system counts the stack in bytes: 8388608 becomes 8192.
    return Limit(RLIMIT_STACK) / 1024;
}
