#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// What the control groups that `membership` (the text of /proc/self/cgroup) names, and
// those above them up to the root, let the process use, with the hierarchies mounted at
// `mount`: cgroup v2 there, v1's controllers in their folders (memory/, cpu/). A group's
// folder that is not there (a container's view, which has its own group at the root), or
// a value that is not a number ("max", -1), sets no limit; the tightest limit holds.

// What is left under the memory limits: a group's limit less its usage, 0 where the usage
// is over it; UINT64_MAX where no group sets one.
std::uint64_t CgroupMemoryRoom(const std::filesystem::path& mount, std::string_view membership);

// The processors' worth of time that the CPU quotas give, a quota over its period rounded
// up, at least 1; 0 where no group sets one.
std::uint64_t CgroupProcessors(const std::filesystem::path& mount, std::string_view membership);
