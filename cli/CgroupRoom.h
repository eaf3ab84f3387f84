#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// What is left under the tightest memory limit of the control groups that `membership`
// (the text of /proc/self/cgroup) names, and of those above them up to the root, with the
// hierarchies mounted at `mount` (cgroup v2 there, v1's memory controller in its memory/
// folder): a group's limit less its usage, 0 where the usage is over it. A group's folder
// that is not there (a container's view, which has its own group at the root) or a limit
// that is not a number ("max") sets none; UINT64_MAX where no group sets one.
std::uint64_t CgroupRoom(const std::filesystem::path& mount, std::string_view membership);
