#include "Machine.h"

#include "Cgroups.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The processors the affinity mask holds.
int AffinityCores()
{
    // A set of the size the system asks for: a fixed cpu_set_t holds 1,024 processors,
    // and the call fails on a system that has more.
    for (int processors = CPU_SETSIZE; processors <= (1 << 20); processors *= 2) {
        cpu_set_t* cores = CPU_ALLOC(processors);
        if (!cores)
            return 1;
        const std::size_t bytes = CPU_ALLOC_SIZE(processors);
        const bool known = sched_getaffinity(0, bytes, cores) == 0;
        const int count = known ? CPU_COUNT_S(bytes, cores) : 0;
        const int why = errno;
        CPU_FREE(cores);
        if (known)
            return std::max(count, 1);
        if (why != EINVAL)
            return 1;
    }
    return 1;
}

std::string Membership()
{
    std::ifstream in("/proc/self/cgroup");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* Hierarchies = "/sys/fs/cgroup";

} // namespace

int AvailableCores()
{
    const int cores = AffinityCores();
    const std::uint64_t quota = CgroupProcessors(Hierarchies, Membership());
    return quota == 0 ? cores : static_cast<int>(std::min<std::uint64_t>(quota, static_cast<std::uint64_t>(cores)));
}

std::size_t MemoryRoom()
{
    return static_cast<std::size_t>(std::min<std::uint64_t>(CgroupMemoryRoom(Hierarchies, Membership()), SIZE_MAX));
}
