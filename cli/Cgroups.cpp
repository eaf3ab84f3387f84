#include "Cgroups.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>

namespace {

using Path = std::filesystem::path;

// A whole number in plain digits, or none.
std::optional<std::uint64_t> Number(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The numbers of a control group's file, the first `count` of its words; none where the
// file is not there or any of them is not a number.
template <std::size_t count>
std::optional<std::array<std::uint64_t, count>> Numbers(const Path& file)
{
    std::ifstream in(file);
    std::array<std::uint64_t, count> values{};
    for (std::uint64_t& value : values) {
        std::string word;
        if (!(in >> word))
            return std::nullopt;
        const std::optional<std::uint64_t> number = Number(word);
        if (!number)
            return std::nullopt;
        value = *number;
    }
    return values;
}

std::optional<std::uint64_t> Value(const Path& file)
{
    const auto values = Numbers<1>(file);
    return values ? std::optional((*values)[0]) : std::nullopt;
}

// The tightest of `limit` over the folders of `group` and every group above it in
// `hierarchy`, or UINT64_MAX.
template <typename Limit>
std::uint64_t Tightest(const Path& hierarchy, std::string_view group, const Limit& limit)
{
    std::uint64_t tightest = UINT64_MAX;
    for (Path at = Path(group).relative_path();; at = at.parent_path()) {
        if (const std::optional<std::uint64_t> value = limit(hierarchy / at))
            tightest = std::min(tightest, *value);
        if (at.empty())
            return tightest;
    }
}

// Whether a group lies outside the process's own namespace, which shows it as "/../..":
// none of the folders here is its.
bool Outside(std::string_view group)
{
    const Path path(group);
    return std::find(path.begin(), path.end(), Path("..")) != path.end();
}

// Calls each(true, group) for v2's group and each(false, group) for that of v1's hierarchy
// that holds `controller`, of each line "id:controllers:group" of the membership.
template <typename Each>
void EachGroup(std::string_view membership, std::string_view controller, const Each& each)
{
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
        if (Outside(group))
            continue;
        if (controllers.empty()) {
            each(true, group);
            continue;
        }
        for (std::string_view rest = controllers; !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            if (rest.substr(0, comma) == controller)
                each(false, group);
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
}

// The processors' worth of a quota of time in each period, rounded up, at least 1.
std::optional<std::uint64_t> Processors(std::uint64_t quota, std::uint64_t period)
{
    if (period == 0)
        return std::nullopt;
    return std::max<std::uint64_t>(1, quota / period + (quota % period != 0));
}

} // namespace

std::uint64_t CgroupMemoryRoom(const Path& mount, std::string_view membership)
{
    std::uint64_t room = UINT64_MAX;
    EachGroup(membership, "memory", [&](bool v2, std::string_view group) {
        const char* limitFile = v2 ? "memory.max" : "memory.limit_in_bytes";
        const char* usageFile = v2 ? "memory.current" : "memory.usage_in_bytes";
        room = std::min(room, Tightest(v2 ? mount : mount / "memory", group,
                                       [&](const Path& folder) -> std::optional<std::uint64_t> {
                                           const std::optional<std::uint64_t> limit = Value(folder / limitFile);
                                           if (!limit)
                                               return std::nullopt;
                                           const std::uint64_t usage = Value(folder / usageFile).value_or(0);
                                           return *limit > usage ? *limit - usage : 0;
                                       }));
    });
    return room;
}

std::uint64_t CgroupProcessors(const Path& mount, std::string_view membership)
{
    std::uint64_t processors = UINT64_MAX;
    EachGroup(membership, "cpu", [&](bool v2, std::string_view group) {
        processors = std::min(
            processors,
            Tightest(v2 ? mount : mount / "cpu", group, [&](const Path& folder) -> std::optional<std::uint64_t> {
                if (v2) {
                    // "quota period", or "max period" where none is set.
                    const auto quota = Numbers<2>(folder / "cpu.max");
                    return quota ? Processors((*quota)[0], (*quota)[1]) : std::nullopt;
                }
                const std::optional<std::uint64_t> quota = Value(folder / "cpu.cfs_quota_us");
                const std::optional<std::uint64_t> period = Value(folder / "cpu.cfs_period_us");
                return quota && period ? Processors(*quota, *period) : std::nullopt;
            }));
    });
    return processors == UINT64_MAX ? 0 : processors;
}
