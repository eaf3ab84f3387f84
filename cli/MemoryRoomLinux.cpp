#include "CgroupRoom.h"
#include "MemoryRoom.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// The number a control group's file holds, or none: not there, "max", or anything else.
std::optional<std::uint64_t> Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string text;
    if (!(in >> text))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The room under the limits of `group` and every group above it, in a hierarchy whose
// limit and usage are in the files named so.
std::uint64_t RoomUp(const std::filesystem::path& hierarchy, std::string_view group, const char* limitFile,
                     const char* usageFile)
{
    std::uint64_t room = UINT64_MAX;
    std::filesystem::path at = std::filesystem::path(group).relative_path();
    for (;;) {
        const std::filesystem::path folder = hierarchy / at;
        if (const std::optional<std::uint64_t> limit = Bytes(folder / limitFile)) {
            const std::uint64_t usage = Bytes(folder / usageFile).value_or(0);
            room = std::min(room, *limit > usage ? *limit - usage : 0);
        }
        if (at.empty())
            return room;
        at = at.parent_path();
    }
}

} // namespace

std::uint64_t CgroupRoom(const std::filesystem::path& mount, std::string_view membership)
{
    std::uint64_t room = UINT64_MAX;
    // A line a hierarchy, "id:controllers:group": v2's with no controllers named, v1's
    // memory controller among others, or alone.
    while (!membership.empty()) {
        const std::size_t lineEnd = std::min(membership.find('\n'), membership.size());
        const std::string_view line = membership.substr(0, lineEnd);
        membership.remove_prefix(std::min(lineEnd + 1, membership.size()));
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view group = line.substr(second + 1);
        // A group outside the process's own namespace shows as "/../..": none of the
        // folders here is its.
        if (group.find("..") != std::string_view::npos)
            continue;
        if (controllers.empty()) {
            room = std::min(room, RoomUp(mount, group, "memory.max", "memory.current"));
            continue;
        }
        for (std::string_view rest = controllers; !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            if (rest.substr(0, comma) == "memory")
                room = std::min(room,
                                RoomUp(mount / "memory", group, "memory.limit_in_bytes", "memory.usage_in_bytes"));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
    return room;
}

std::size_t MemoryRoom()
{
    std::ifstream in("/proc/self/cgroup");
    const std::string membership((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return static_cast<std::size_t>(std::min<std::uint64_t>(CgroupRoom("/sys/fs/cgroup", membership), SIZE_MAX));
}
