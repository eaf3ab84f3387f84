#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Why the window cannot start, in one line, from what Qt reported and what the start
// found around it. Nothing here talks to Qt or the system: the start gathers the facts.

// The settings of Qt's environment that the start checks before Qt meets them, as their
// bytes; nullopt where the variable is not set.
struct QtSettings
{
    // What a file named by a setting is, when it is named.
    enum class File { Missing, Regular, Other };

    std::optional<std::string> scaleFactor{};    // QT_SCALE_FACTOR
    std::optional<std::string> screenFactors{};  // QT_SCREEN_SCALE_FACTORS
    std::optional<std::string> styleSheet{};     // -stylesheet, the file's name
    File styleSheetFile = File::Missing;         // what that names
    std::uintmax_t styleSheetBytes = 0;          // its size, when it is a regular file
    std::optional<std::string> platform{};       // -platform, or else QT_QPA_PLATFORM
    std::optional<std::string> runtimeDir{};     // XDG_RUNTIME_DIR
    std::optional<std::string> waylandDisplay{}; // WAYLAND_DISPLAY
    bool runtimeDirIsFolder = false;             // XDG_RUNTIME_DIR names a folder
    bool waylandInstalled = true;                // Qt's Wayland plugin is installed
    unsigned long long openFileLimit = 0;        // ulimit -n, 0 for none
    unsigned long long stackLimitKiB = 0;        // ulimit -s, 0 for none
    // The platform plugins there are, where the start looks for the one asked for itself
    // (PlatformPluginsToCheck); nullopt where Qt's own messages tell of a missing one.
    std::optional<std::vector<std::string>> platformPlugins{};
};

// The one line that says why Qt must not be started with these settings, or nothing when
// it may: a scale factor, for all screens or for one, that Qt takes as a number but cannot
// draw at (not finite, or outside 0.01 to 100; one it cannot read, or one that is not
// above 0 for a screen, it ignores, and so does this); a style sheet that is not a regular
// file, or larger than MaxStyleSheetBytes (Qt reads it whole: /dev/zero for ever); or only
// Wayland platforms asked for with no runtime folder to find a compositor's socket in
// (when the Wayland plugin is installed at all: Qt names the missing package otherwise); or
// platforms asked for of which none is among `platformPlugins`, when those are known; or
// fewer open files allowed than LeastOpenFiles (below it GLib traps, or a plugin cannot
// be opened and Qt says it is not installed); or a stack smaller than LeastStackKiB (at
// 64 KiB Qt's start overflowed it).
inline constexpr std::uintmax_t MaxStyleSheetBytes = 1024 * 1024;
inline constexpr unsigned long long LeastOpenFiles = 32;
inline constexpr unsigned long long LeastStackKiB = 256;
std::optional<std::string> UnusableSettings(const QtSettings& settings);

// What the start knows besides Qt's own messages when the platform layer fails.
struct StartFacts
{
    std::string display{};          // the X display asked for, its bytes as set
    std::string installedPlugins{}; // the folder the system's platform plugins are in
    // Whether the named plugin ("xcb", "wayland"...) is in that folder.
    std::function<bool(const std::string& plugin)> installed{};
    std::vector<std::string> searchedPlugins{}; // the folders Qt looked in for them
    // Why the named plugin cannot be loaded, as the dynamic loader says; empty if it can.
    std::function<std::string(const std::string& plugin)> loadError{};
    // The process's memory limit in KiB (ulimit -v), 0 for none.
    unsigned long long memoryLimitKiB = 0;
    // The user's limit of processes and threads (ulimit -u), 0 for none.
    unsigned long long processLimit = 0;
};

// The one line that says why the platform layer could not start, from what Qt reported
// on the way: `platformMessages` are its warnings (the qt.qpa ones, the Wayland client's,
// and any thread it could not start), `fatal` is its final message. Names memory that
// ran out, a missing display, a display that cannot be reached, a plugin that is not
// installed (with the Debian package that has it), one that is installed where Qt did not
// look (with where it looked), one where Qt looked that it could not read (memory, when
// that is limited), one that does not exist (with those that do), and one that cannot
// start.
std::string StartFailureCause(std::span<const std::string> platformMessages, std::string_view fatal,
                              const StartFacts& facts);

// The one line for a thread that Qt could not start, from its message, or nothing when
// `message` is not about that: the window would wait for that thread for ever. The system
// says the same for memory and for the limit of processes: memory is named when it is
// limited, or when processes are not; otherwise the limit of processes, with memory as
// the other cause.
std::optional<std::string> ThreadFailureCause(std::string_view message, const StartFacts& facts);

// The one line for the X11 connection that broke, from Qt's message, or nothing when
// `message` is not about that.
std::optional<std::string> BrokenConnectionCause(std::string_view message);

// The one line for a window that has not appeared after `seconds`: memory, when
// the process's is limited (`memoryLimitKiB`, 0 for none), is the likely cause.
std::string StalledStartCause(unsigned seconds, unsigned long long memoryLimitKiB);

// The one line for a memory fault in the window's libraries while the process's memory is
// limited (`memoryLimitKiB`): some of them do not check every allocation.
std::string MemoryFaultCause(unsigned long long memoryLimitKiB);
