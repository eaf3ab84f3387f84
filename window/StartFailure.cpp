/*
 * Chooses the one cause to report when the window cannot open or its X11 connection breaks, and
 * words it. UnusableSettings judges the settings before Qt is started; ThreadFailureCause,
 * BrokenConnectionCause and StartFailureCause look for known phrases in Qt's messages, and
 * StartFacts decides between causes that Qt words alike. In each of them the first test that fits
 * gives the answer, so the order of the tests is part of the result. No state is kept between
 * calls. Text from the settings and from Qt goes through Quoted before it joins a line.
 */
#include "StartFailure.h"

#include "Grouped.h"
#include "PlatformPlugins.h"
#include "Quoted.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// Both bounds are themselves allowed. The messages in UnusableSettings spell them out as "0.01 to
// 100", so a change here needs one there too.
constexpr double LeastScale = 0.01;
constexpr double GreatestScale = 100;

// Whether Qt can draw at a scale it read.
bool Drawable(double scale)
{
    return std::isfinite(scale) && scale >= LeastScale && scale <= GreatestScale;
}

// The items of a list that Qt separates with ";" ("wayland;xcb", "1.5;2"), empty ones too.
std::vector<std::string_view> Items(std::string_view list)
{
    // The items are views into the caller's text, which must outlive them. ";xcb" gives "" and
    // "xcb", but "xcb;" gives only "xcb", as nothing is left after the last separator.
    std::vector<std::string_view> items;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        items.push_back(list.substr(0, end));
        // The last item has no ";" after it, so end + 1 would pass the end of the list; the min
        // stops at its size and so ends the loop.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return items;
}

// What follows `lead` in the first message that has it, up to a double quote or the
// end; nothing when no message has it.
std::optional<std::string> After(std::span<const std::string> messages, std::string_view lead)
{
    for (const std::string& message : messages) {
        const std::size_t start = message.find(lead);
        // Without a closing quote find gives npos, and the count stays so large that substr stops
        // at the message's end. A lead with nothing after it gives an empty string, not nullopt:
        // the display test in StartFailureCause tells the two apart.
        if (start != std::string::npos)
            return message.substr(start + lead.size(), message.find('"', start + lead.size()) - start - lead.size());
    }
    return std::nullopt;
}

// The number Qt reads from a variable (QByteArray::toDouble: the whole text, which may be
// "nan" or "inf", between blanks, with a sign), or nothing where it reads none, beyond a
// double's range too, and so ignores the variable.
std::optional<double> QtNumber(std::string_view text)
{
    const std::string_view blanks = " \t\n\v\f\r";
    // In a text of blanks only, the min removes everything; the next line then adds 1 to npos,
    // which wraps to 0 and keeps the text empty.
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    text = text.substr(0, text.find_last_not_of(blanks) + 1);
    // std::from_chars takes a minus sign but not a plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text: " +1.5 " gives 1.5, while "1.5x" stops at the x
    // and gives nothing. A number out of range comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The first platform of a list that names any ("windows;minimal", each maybe with
// ":options", in any case, as Qt reads them), when none of them is among `plugins`.
std::optional<std::string> MissingPlatform(std::string_view platforms, const std::vector<std::string>& plugins)
{
    std::optional<std::string> missing;
    for (const std::string_view item : Items(platforms)) {
        // "xcb:option" is looked up as "xcb". The lookup uses a lower-case copy, while the message
        // shows the name in the case it was typed.
        const std::string_view asked = item.substr(0, item.find(':'));
        std::string name(asked);
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.empty())
            continue;
        // One platform that exists is enough, as the others are only alternatives: with xcb
        // present, "foo;xcb" gives nothing, while "foo;bar" gives "foo".
        if (std::ranges::find(plugins, name) != plugins.end())
            return std::nullopt;
        if (!missing)
            missing = std::string(asked);
    }
    return missing;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// Each name in a platform list "wayland;xcb", Qt's way of naming fallbacks.
bool OnlyWayland(std::string_view platforms)
{
    // An empty list, or one of separators only, names no platform and so is not "only Wayland".
    bool any = false;
    for (const std::string_view name : Items(platforms)) {
        if (!name.empty() && !name.starts_with("wayland"))
            return false;
        any = any || !name.empty();
    }
    return any;
}

bool MemoryRanOut(std::string_view loaderError)
{
    // Either phrase will do. An empty text, which stands for no known loader error, matches
    // neither.
    return loaderError.find("failed to map segment") != std::string_view::npos
           || loaderError.find("Cannot allocate memory") != std::string_view::npos;
}

std::string Folders(std::span<const std::string> folders)
{
    std::string list;
    for (const std::string& folder : folders)
        list += (list.empty() ? "" : ", ") + Quoted(folder, ShownPath);
    // "none" keeps the sentence around it readable when no folder was searched.
    return list.empty() ? "none" : list;
}

// "102,000 KiB (ulimit -v)"
std::string LimitKiB(unsigned long long kib)
{
    return Grouped(std::to_string(kib), ",") + " KiB (ulimit -v)";
}

} // namespace

// Settings left at their defaults (nullopt or 0) skip their checks, so a caller may fill in just
// some of them. RunWindow relies on this: it first passes the stack limit alone, then the rest
// without it.
std::optional<std::string> UnusableSettings(const QtSettings& settings)
{
    if (settings.scaleFactor) {
        // Unlike a screen's factor, 0 or a negative number is refused here, being below the least
        // scale; "abc" is no number and passes.
        const std::optional<double> scale = QtNumber(*settings.scaleFactor);
        if (scale && !Drawable(*scale))
            return "QT_SCALE_FACTOR must be a number from 0.01 to 100, not " + Quoted(*settings.scaleFactor);
    }
    // "1.5;2", or "name=1.5;other=2": Qt takes each factor it reads that is above 0.
    const std::string screenFactors = settings.screenFactors.value_or("");
    // The items point into screenFactors, which is a named variable so that the text lives as long
    // as the loop.
    for (std::string_view factor : Items(screenFactors)) {
        if (const std::size_t equals = factor.rfind('='); equals != std::string_view::npos)
            factor.remove_prefix(equals + 1);
        const std::optional<double> scale = QtNumber(factor);
        // "inf" is above 0 and is refused; "nan" is not above 0, so it passes like "0" and "-1".
        if (scale && *scale > 0 && !Drawable(*scale))
            return "QT_SCREEN_SCALE_FACTORS must hold numbers from 0.01 to 100, not " + Quoted(factor);
    }
    if (settings.styleSheet && settings.styleSheetFile == QtSettings::File::Other)
        return "the style sheet " + Quoted(*settings.styleSheet, ShownPath) + " is not a regular file";
    // A size of exactly MaxStyleSheetBytes still passes, and a missing file passes both style
    // sheet tests.
    if (settings.styleSheet && settings.styleSheetFile == QtSettings::File::Regular
        && settings.styleSheetBytes > MaxStyleSheetBytes)
        return "the style sheet " + Quoted(*settings.styleSheet, ShownPath) + " is larger than "
               + Grouped(std::to_string(MaxStyleSheetBytes), ",") + " bytes";
    if (settings.platform && settings.platformPlugins)
        if (const auto missing = MissingPlatform(*settings.platform, *settings.platformPlugins))
            return "there is no Qt platform plugin " + Quoted(*missing)
                   + (settings.platformPlugins->empty()
                          ? std::string(" (there are none)")
                          : " (there are: " + Quoted(Joined(*settings.platformPlugins), ShownLibraryText) + ")");
    // 0 means no limit here and for the stack, so it must not count as too few.
    if (settings.openFileLimit != 0 && settings.openFileLimit < LeastOpenFiles)
        return "only " + std::to_string(settings.openFileLimit)
               + " open files are allowed (ulimit -n), and the window needs " + std::to_string(LeastOpenFiles);
    if (settings.stackLimitKiB != 0 && settings.stackLimitKiB < LeastStackKiB)
        return "the stack is limited to " + Grouped(std::to_string(settings.stackLimitKiB), ",")
               + " KiB (ulimit -s), and the window needs " + std::to_string(LeastStackKiB) + " KiB";
    // A compositor is found through XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a full path.
    const bool socketByPath = settings.waylandDisplay && settings.waylandDisplay->starts_with('/');
    // The runtime folder matters only when each platform named is a Wayland one: "wayland;xcb" can
    // still fall back to xcb.
    if (settings.platform && OnlyWayland(*settings.platform) && settings.waylandInstalled && !socketByPath
        && !settings.runtimeDirIsFolder) {
        // Unset and empty count alike. This test must come first, since the return below it reads
        // the value of runtimeDir.
        if (!settings.runtimeDir || settings.runtimeDir->empty())
            return "XDG_RUNTIME_DIR is not set, and Wayland finds its compositor there (as after su or sudo: "
                   "log in as the user instead)";
        return "XDG_RUNTIME_DIR " + Quoted(*settings.runtimeDir, ShownPath)
               + " is not a folder, and Wayland finds its compositor there";
    }
    return std::nullopt;
}

// LogMessages calls this for each message that is not fatal, with only the two limits filled in,
// so it must not depend on other members of the facts.
std::optional<std::string> ThreadFailureCause(std::string_view message, const StartFacts& facts)
{
    const std::string_view lead = "Thread creation error";
    const std::size_t at = message.find(lead);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view why = message.substr(at + lead.size());
    // From "Thread creation error (no room)" the rest is " (no room)"; this drops the blank and
    // the bracket, and the next line cuts at ")", leaving "no room". Without a ")" the whole rest
    // stays.
    why = why.substr(std::min(why.find_first_not_of(" ("), why.size()));
    why = why.substr(0, why.find(')'));
    const std::string failed = "Qt could not start a thread (" + Quoted(why, ShownReason) + ")";
    if (facts.memoryLimitKiB != 0 || facts.processLimit == 0)
        return "out of memory: " + failed;
    return failed + ": the limit of " + Grouped(std::to_string(facts.processLimit), ",")
           + " processes and threads (ulimit -u) is reached, or memory ran out";
}

std::optional<std::string> BrokenConnectionCause(std::string_view message)
{
    const std::string_view lead = "The X11 connection broke";
    if (!message.starts_with(lead))
        return std::nullopt;
    // Qt words it as "...: Out of memory (code 3)" or, from its event loop, as
    // "... (error 3). Did the X11 server die?"; 3 is XCB_CONN_CLOSED_MEM_INSUFFICIENT.
    if (message.find("Out of memory") != std::string_view::npos
        || message.starts_with("The X11 connection broke (error 3)"))
        return "out of memory: the X11 connection broke";
    std::string_view why = message.substr(lead.size());
    // Drops colons and blanks in front, so ": reason" gives "reason", and " (error 1)" keeps its
    // brackets.
    why.remove_prefix(std::min(why.find_first_not_of(": "), why.size()));
    return "the X11 connection broke (" + Quoted(why, ShownPath) + ")";
}

std::string StartFailureCause(std::span<const std::string> platformMessages, std::string_view fatal,
                              const StartFacts& facts)
{
    // All messages are searched for a failed thread before any other cause is tried, so it wins
    // even over a plugin message that came earlier.
    for (const std::string& message : platformMessages)
        if (auto cause = ThreadFailureCause(message, facts))
            return *cause;
    if (const auto missing = After(platformMessages, "Could not find the Qt platform plugin \"")) {
        // Folders are compared as text, so both sides must be spelt alike; CurrentFacts passes the
        // searched ones through QDir::cleanPath.
        const bool searchedInstalled = std::ranges::find(facts.searchedPlugins, facts.installedPlugins)
                                       != facts.searchedPlugins.end();
        // The function may be unset, and calling an empty std::function throws; the plugin then
        // counts as not installed.
        const bool installed = facts.installed && facts.installed(*missing);
        if (installed && !searchedInstalled)
            return "the Qt platform plugin " + Quoted(*missing) + " is in " + Quoted(facts.installedPlugins, ShownPath)
                   + ", but Qt looked in " + Folders(facts.searchedPlugins) + " (set by a qt.conf or QT_PLUGIN_PATH)";
        // Qt looked where the plugin is and did not take it: it could not read the file,
        // which under a memory limit it cannot map.
        if (installed) {
            const std::string where = " in " + Quoted(facts.installedPlugins, ShownPath);
            if (facts.memoryLimitKiB != 0)
                return "out of memory: Qt could not read the platform plugin " + Quoted(*missing) + where
                       + " with memory limited to " + LimitKiB(facts.memoryLimitKiB);
            return "Qt could not read the platform plugin " + Quoted(*missing) + where;
        }
        if (const std::string source = PluginSource(*missing); !source.empty())
            return "the Qt platform plugin " + Quoted(*missing) + " is not installed (" + source + ")";
        std::string cause = "there is no Qt platform plugin " + Quoted(*missing);
        const std::string_view lead = "Available platform plugins are: ";
        if (const std::size_t list = fatal.find(lead); list != std::string_view::npos) {
            // The names end at the first full stop or line break: "xcb, offscreen." gives "xcb,
            // offscreen".
            std::string_view names = fatal.substr(list + lead.size());
            cause += " (there are: " + Quoted(names.substr(0, names.find_first_of(".\n")), ShownLibraryText) + ")";
        }
        return cause;
    }
    if (const auto display = After(platformMessages, "could not connect to display ")) {
        // Only when neither Qt's message nor the facts name a display is it reported as not set.
        if (display->empty() && facts.display.empty())
            return "no display (DISPLAY is not set)";
        // Qt's message has the name as text; the bytes the user set are the facts'.
        return "the X display " + Quoted(facts.display.empty() ? *display : facts.display)
               + " cannot be reached or refused the connection";
    }
    if (After(platformMessages, "Failed to create wl_display"))
        return "no Wayland compositor answers (is WAYLAND_DISPLAY right?)";
    if (const auto plugin = After(platformMessages, "Could not load the Qt platform plugin \"")) {
        const std::string error = facts.loadError ? facts.loadError(*plugin) : std::string();
        // The loader's own words are tested before the limit, because memory can run out with no
        // limit set.
        if (MemoryRanOut(error))
            return "out of memory: the Qt platform plugin " + Quoted(*plugin) + " cannot be loaded ("
                   + Quoted(error, ShownLibraryText) + ")";
        // Loaded, but it gave up on the way: with memory limited, for want of it.
        if (facts.memoryLimitKiB != 0)
            return "out of memory: the Qt platform plugin " + Quoted(*plugin)
                   + " could not start with memory limited to " + LimitKiB(facts.memoryLimitKiB);
        return "the Qt platform plugin " + Quoted(*plugin) + " could not start";
    }
    // No known phrase was found, so the first line of Qt's final message has to serve.
    return "the platform layer stopped: " + Quoted(fatal.substr(0, fatal.find('\n')));
}

// RunWindow builds this line before the wait begins, because the signal handler that prints it on
// Linux may only write and exit.
std::string StalledStartCause(unsigned seconds, unsigned long long memoryLimitKiB)
{
    std::string cause = "the window did not appear within " + std::to_string(seconds) + " seconds";
    if (memoryLimitKiB == 0)
        return cause;
    return "out of memory: " + cause + ", with memory limited to " + LimitKiB(memoryLimitKiB);
}

// Has no case for 0: RunWindow asks for this line only when memory is limited.
std::string MemoryFaultCause(unsigned long long memoryLimitKiB)
{
    return "out of memory: the window's libraries faulted with memory limited to " + LimitKiB(memoryLimitKiB);
}
