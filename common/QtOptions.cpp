/*
 * Recognises Qt's options by a fixed table and reads their values from the arguments. Lookup
 * strips the dashes and a joined value first; the walk for a value uses the same lookup, so it
 * knows which words belong to an option before them.
 */
#include "QtOptions.h"

#include <algorithm>
#include <array>

namespace {

// clang-format off
constexpr std::array<QtOption, 21> QtOptions{{
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true}, {"qwindowtitle", true}, {"title", true},
    {"qwindowicon", true}, {"icon", true}, {"session", true}, {"display", true}, {"name", true},
    {"visual", true}, {"style", true, true}, {"stylesheet", true, true},
    {"reverse", false}, {"nograb", false}, {"dograb", false}, {"widgetcount", false},
    {"testability", false},
}};
// clang-format on

// The argument's name without its one or two dashes, and without a joined "=value".
std::optional<std::string_view> OptionName(std::string_view argument, bool* joined)
{
    // Qt reads "--style" as "-style".
    const std::size_t dashes = argument.starts_with("--") ? 2 : argument.starts_with('-') ? 1 : 0;
    // A bare "-" or "--" names no option.
    if (dashes == 0 || argument.size() == dashes)
        return std::nullopt;
    std::string_view name = argument.substr(dashes);
    const std::size_t equals = name.find('=');
    *joined = equals != std::string_view::npos;
    return name.substr(0, equals);
}

} // namespace

const QtOption* FindQtOption(std::string_view argument)
{
    bool joined = false;
    const std::optional<std::string_view> name = OptionName(argument, &joined);
    if (!name)
        return nullptr;
    const auto* found = std::find_if(QtOptions.begin(), QtOptions.end(),
                                     [&](const QtOption& option) { return option.name == *name; });
    // A joined value is accepted only where the table allows it: "-style=fusion" is found,
    // "-platform=xcb" is not.
    if (found == QtOptions.end() || (joined && !found->takesJoinedValue))
        return nullptr;
    return found;
}

std::optional<std::string> QtOptionValue(std::span<const std::string> arguments, std::string_view name)
{
    // A later occurrence replaces an earlier one; an option that ends the arguments without its
    // value changes nothing.
    std::optional<std::string> value;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const QtOption* option = FindQtOption(arguments[i]);
        if (!option || !option->takesValue)
            continue;
        const std::size_t equals = arguments[i].find('=');
        if (equals != std::string::npos) {
            if (option->name == name)
                value = arguments[i].substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next word is consumed whichever option was asked for: in "-title -style fusion",
            // "-style" is the title, so asking for "style" gives nothing.
            if (option->name == name)
                value = arguments[i + 1];
            ++i;
        }
    }
    return value;
}
