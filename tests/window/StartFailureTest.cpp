/*
 * Checks the texts that explain why the window could not start, or stopped. Two tables drive the
 * parameterised tests: one feeds Qt's messages and facts about the system to StartFailureCause,
 * the other feeds settings to UnusableSettings, which decides before Qt starts. Plain tests cover
 * broken X11 connections, stalled starts and memory faults. Everything arrives as an argument, so
 * no case here needs a display, a plugin or a real limit, and each expected text is compared
 * whole.
 */
#include "StartFailure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// What Qt 6 reports on the way to a failed start, as seen on Debian 12, and the one line
// the program makes of it.
struct Case
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Qt's messages in the order they came. A specific one outweighs the general "Could not load"
    // after it: with "could not connect to display :77" before it the display is named, while
    // alone it gives "could not start". A display message that ends in a blank means that no
    // display was named.
    std::vector<std::string> messages;
    // The text Qt stopped with. In most rows it is the general NoPlugin; with no messages at all,
    // as in other_fatal, it is itself quoted as the cause.
    std::string fatal;
    // The whole line expected. Bytes that a terminal would act on must come out escaped, so ESC
    // followed by [2J is expected as \x1B[2J.
    std::string cause;
    // What the program found out for itself, empty unless a row needs it. It can change the cause
    // drawn from the same messages: a thread that fails to start is put down to memory, with a
    // process limit alone the text names both possibilities, and with a memory limit as well it is
    // memory again.
    StartFacts facts = {};
};

// The last line matters to the rows for unknown plugins, which give no other list: their "there
// are: 'minimal, offscreen, xcb'" repeats the names from here.
const std::string NoPlugin =
    "This application failed to start because no Qt platform plugin could be "
    "initialized. Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: minimal, offscreen, xcb.\n";

// The plugins installed, by name.
std::function<bool(const std::string&)> InstalledAre(std::vector<std::string> names)
{
    // Captures the names by value, since the returned function is kept in the table and called
    // long after the parameter is gone.
    return [names](const std::string& plugin) { return std::ranges::find(names, plugin) != names.end(); };
}

using StartFailureCauseTest = testing::TestWithParam<Case>;

TEST_P(StartFailureCauseTest, NamesTheCause)
{
    // For a plugin that Qt could not find, the facts separate three causes. If it is not among the
    // installed ones, its package is named; if it is installed in a folder Qt did not search, both
    // places are named; if Qt did search that folder, the file could not be read, and a memory
    // limit turns that into "out of memory".
    const Case& c = GetParam();
    EXPECT_EQ(StartFailureCause(c.messages, c.fatal, c.facts), c.cause);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Qt6, StartFailureCauseTest, testing::Values(
    Case{"no_display",
         {"could not connect to display ", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         NoPlugin, "no display (DISPLAY is not set)"},
    Case{"display_refused",
         {"could not connect to display :77", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         NoPlugin, "the X display ':77' cannot be reached or refused the connection"},
    Case{"wayland_not_installed", {"Could not find the Qt platform plugin \"wayland\" in \"\""}, NoPlugin,
         "the Qt platform plugin 'wayland' is not installed (Debian package qt6-wayland)"},
    Case{"xcb_not_installed", {"Could not find the Qt platform plugin \"xcb\" in \"\""}, NoPlugin,
         "the Qt platform plugin 'xcb' is not installed (Debian package qt6-qpa-plugins)"},
    Case{"unknown", {"Could not find the Qt platform plugin \"bogus\" in \"\""}, NoPlugin,
         "there is no Qt platform plugin 'bogus' (there are: 'minimal, offscreen, xcb')"},
    Case{"unknown_hostile", {"Could not find the Qt platform plugin \"\x1b[2J\" in \"\""}, NoPlugin,
         "there is no Qt platform plugin '\\x1B[2J' (there are: 'minimal, offscreen, xcb')"},
    Case{"no_compositor",
         {"Failed to create wl_display (No such file or directory)",
          "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."},
         NoPlugin, "no Wayland compositor answers (is WAYLAND_DISPLAY right?)"},
    Case{"plugin_fails", {"Could not load the Qt platform plugin \"vnc\" in \"\" even though it was found."}, NoPlugin,
         "the Qt platform plugin 'vnc' could not start"},
    Case{"wayland_egl_not_installed", {"Could not find the Qt platform plugin \"wayland-egl\" in \"\""}, NoPlugin,
         "the Qt platform plugin 'wayland-egl' is not installed (Debian package qt6-wayland)"},
    Case{"other_fatal", {}, "Could not find DRM device!", "the platform layer stopped: 'Could not find DRM device!'"},
    // The display's bytes as the user set them, not Qt's decoding of them.
    Case{"display_not_utf8",
         {"could not connect to display :\xef\xbf\xbd", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         NoPlugin, "the X display ':\\xFF' cannot be reached or refused the connection", {.display = ":\xff"}},
    // A qt.conf beside the program that sends Qt to a folder without the plugins.
    Case{"plugins_elsewhere", {"Could not find the Qt platform plugin \"xcb\" in \"\""}, NoPlugin,
         "the Qt platform plugin 'xcb' is in '/usr/lib/qt6/plugins/platforms', but Qt looked in "
         "'/opt/elsewhere/platforms', '/opt/app/bin/platforms' (set by a qt.conf or QT_PLUGIN_PATH)",
         {.installedPlugins = "/usr/lib/qt6/plugins/platforms", .installed = InstalledAre({"wayland", "xcb"}),
          .searchedPlugins = {"/opt/elsewhere/platforms", "/opt/app/bin/platforms"}}},
    Case{"plugins_where_installed", {"Could not find the Qt platform plugin \"xcb\" in \"\""}, NoPlugin,
         "the Qt platform plugin 'xcb' is not installed (Debian package qt6-qpa-plugins)",
         {.installedPlugins = "/usr/lib/qt6/plugins/platforms", .installed = InstalledAre({"wayland"}),
          .searchedPlugins = {"/usr/lib/qt6/plugins/platforms"}}},
    // Where Qt looked and the plugin is: it could not read it, for want of memory when that
    // is limited (Qt maps each plugin file to read what it is).
    Case{"installed_unreadable_memory", {"Could not find the Qt platform plugin \"xcb\" in \"\""}, NoPlugin,
         "out of memory: Qt could not read the platform plugin 'xcb' in '/usr/lib/qt6/plugins/platforms' with memory "
         "limited to 77,500 KiB (ulimit -v)",
         {.installedPlugins = "/usr/lib/qt6/plugins/platforms", .installed = InstalledAre({"wayland", "xcb"}),
          .searchedPlugins = {"/usr/lib/qt6/plugins/platforms"}, .memoryLimitKiB = 77'500}},
    Case{"installed_unreadable", {"Could not find the Qt platform plugin \"xcb\" in \"\""}, NoPlugin,
         "Qt could not read the platform plugin 'xcb' in '/usr/lib/qt6/plugins/platforms'",
         {.installedPlugins = "/usr/lib/qt6/plugins/platforms", .installed = InstalledAre({"wayland", "xcb"}),
          .searchedPlugins = {"/usr/lib/qt6/plugins/platforms"}}},
    // Under a memory limit the plugin is there but cannot be mapped, or no thread starts.
    Case{"plugin_out_of_memory", {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         NoPlugin,
         "out of memory: the Qt platform plugin 'xcb' cannot be loaded ('libxcb-xkb.so.1: failed to map segment "
         "from shared object')",
         {.loadError = [](const std::string&) { return std::string("libxcb-xkb.so.1: failed to map segment from shared object"); }}},
    Case{"plugin_cannot_allocate", {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         NoPlugin,
         "out of memory: the Qt platform plugin 'xcb' cannot be loaded ('libQt6XcbQpa.so.6: cannot create shared object "
         "descriptor: Cannot allocate memory')",
         {.loadError = [](const std::string&) {
             // The loader words a lack of memory in more than one way: this row has "Cannot
             // allocate memory", the row before it "failed to map segment". Both must give "out of
             // memory" without any limit being set, while an empty load error does so only with a
             // memory limit.
             return std::string("libQt6XcbQpa.so.6: cannot create shared object descriptor: Cannot allocate memory");
         }}},
    Case{"plugin_fails_loading", {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         NoPlugin, "the Qt platform plugin 'xcb' could not start", {.loadError = [](const std::string&) { return std::string(); }}},
    Case{"plugin_fails_under_a_limit", {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         NoPlugin, "out of memory: the Qt platform plugin 'xcb' could not start with memory limited to 92,500 KiB (ulimit -v)",
         {.loadError = [](const std::string&) { return std::string(); }, .memoryLimitKiB = 92'500}},
    Case{"no_thread", {"QThread::start: Thread creation error (Resource temporarily unavailable)",
                       "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         NoPlugin, "out of memory: Qt could not start a thread ('Resource temporarily unavailable')"},
    // The same message for the limit of processes (ulimit -u), which counts threads.
    Case{"no_thread_process_limit", {"QThread::start: Thread creation error (Resource temporarily unavailable)"},
         NoPlugin, "Qt could not start a thread ('Resource temporarily unavailable'): the limit of 1,024 processes and "
                   "threads (ulimit -u) is reached, or memory ran out", {.processLimit = 1024}},
    Case{"no_thread_both_limited", {"QThread::start: Thread creation error (Resource temporarily unavailable)"},
         NoPlugin, "out of memory: Qt could not start a thread ('Resource temporarily unavailable')",
         {.memoryLimitKiB = 92'500, .processLimit = 2}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
// clang-format on

// Settings that Qt takes but cannot start with are refused before Qt meets them; what it
// ignores, or can live with, goes through.
struct SettingsCase
{
    // Ends up in the test's name, under the same rules as in Case.
    const char* name;
    // Fields a row leaves out keep their defaults, which must raise no objection, as nothing_set
    // checks. Plugin names are checked only when platformPlugins is given: an unset list skips the
    // check, while an empty one refuses 'windows' with "there are none".
    QtSettings settings;
    // Empty when the start may go on, otherwise the complete message. The numbers in the messages
    // are written out (32 files, 256 KiB, 1,048,576 bytes) while the rows at the limits use the
    // constants, so a changed constant must be changed in these texts too.
    std::optional<std::string> refusal;
};

using UnusableSettingsTest = testing::TestWithParam<SettingsCase>;

// The platform rows show how the setting is read: names are parted by ";" and options follow ":".
// One name that is found is enough, in any case of letters, so "nonsense;Windows:darkmode=1"
// passes with "windows" installed; if none is found the first is reported, 'one' for "one;two:x".
// A lone "wayland" needs a runtime folder, but not with a fallback after it, with a socket given
// by its path, or when its plugin is not installed.
TEST_P(UnusableSettingsTest, RefusesWhatQtCannotLiveWith)
{
    EXPECT_EQ(UnusableSettings(GetParam().settings), GetParam().refusal);
}

using Plugins = std::vector<std::string>;
// Start of the refusal; each row adds the value in quotes, exactly as set, blanks included. Both
// ends of the range pass. Text that is no number passes too, and so does 1e999, which is beyond a
// double, but nan and inf are refused.
const std::string ScaleRange = "QT_SCALE_FACTOR must be a number from 0.01 to 100, not ";
// As above for the list parted by ";", where an item may carry a screen's name. Only the offending
// number is quoted: "DP-1=1e6" gives '1e6', and "1;1e9" gives '1e9'. Unlike the single factor, 0,
// -1 and nan pass here, while inf and 0.001 are refused.
const std::string ScreenRange = "QT_SCREEN_SCALE_FACTORS must hold numbers from 0.01 to 100, not ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Qt6, UnusableSettingsTest, testing::Values(
    SettingsCase{"nothing_set", {}, std::nullopt},
    SettingsCase{"scale_two", {.scaleFactor = "2"}, std::nullopt},
    SettingsCase{"scale_half", {.scaleFactor = "0.5"}, std::nullopt},
    SettingsCase{"scale_least", {.scaleFactor = "0.01"}, std::nullopt},
    SettingsCase{"scale_greatest", {.scaleFactor = "100"}, std::nullopt},
    SettingsCase{"scale_not_a_number", {.scaleFactor = "abc"}, std::nullopt},
    SettingsCase{"scale_empty", {.scaleFactor = ""}, std::nullopt},
    SettingsCase{"scale_zero", {.scaleFactor = "0"}, ScaleRange + "'0'"},
    SettingsCase{"scale_zero_spaced", {.scaleFactor = " +0 "}, ScaleRange + "' +0 '"},
    SettingsCase{"scale_negative", {.scaleFactor = "-1"}, ScaleRange + "'-1'"},
    SettingsCase{"scale_tiny", {.scaleFactor = "1e-9"}, ScaleRange + "'1e-9'"},
    SettingsCase{"scale_nan", {.scaleFactor = "nan"}, ScaleRange + "'nan'"},
    SettingsCase{"scale_inf", {.scaleFactor = "inf"}, ScaleRange + "'inf'"},
    SettingsCase{"scale_huge", {.scaleFactor = "1e308"}, ScaleRange + "'1e308'"},
    SettingsCase{"scale_beyond_double", {.scaleFactor = "1e999"}, std::nullopt},
    SettingsCase{"scale_hostile", {.scaleFactor = "-1\x1b[2J"}, std::nullopt},
    SettingsCase{"screens_in_order", {.screenFactors = "1.5;2"}, std::nullopt},
    SettingsCase{"screens_by_name", {.screenFactors = "HDMI-1=1.5;eDP=2"}, std::nullopt},
    SettingsCase{"screens_ignored", {.screenFactors = "abc;-1;0;nan;x=;"}, std::nullopt},
    SettingsCase{"screens_inf", {.screenFactors = "inf"}, ScreenRange + "'inf'"},
    SettingsCase{"screens_huge", {.screenFactors = "1;1e9"}, ScreenRange + "'1e9'"},
    SettingsCase{"screens_large", {.screenFactors = "DP-1=1e6"}, ScreenRange + "'1e6'"},
    SettingsCase{"screens_tiny", {.screenFactors = "0.001"}, ScreenRange + "'0.001'"},
    SettingsCase{"style_sheet_regular", {.styleSheet = "a.qss", .styleSheetFile = QtSettings::File::Regular,
                                         .styleSheetBytes = MaxStyleSheetBytes}, std::nullopt},
    SettingsCase{"style_sheet_missing", {.styleSheet = "none.qss"}, std::nullopt},
    SettingsCase{"style_sheet_device", {.styleSheet = "/dev/zero", .styleSheetFile = QtSettings::File::Other},
                 "the style sheet '/dev/zero' is not a regular file"},
    SettingsCase{"style_sheet_too_large", {.styleSheet = "big.qss", .styleSheetFile = QtSettings::File::Regular,
                                           .styleSheetBytes = MaxStyleSheetBytes + 1},
                 "the style sheet 'big.qss' is larger than 1,048,576 bytes"},
    SettingsCase{"wayland_without_runtime", {.platform = "wayland"},
                 "XDG_RUNTIME_DIR is not set, and Wayland finds its compositor there (as after su or sudo: "
                 "log in as the user instead)"},
    SettingsCase{"wayland_runtime_not_a_folder", {.platform = "wayland-egl", .runtimeDir = "/nonexistent/\x1b[2J"},
                 "XDG_RUNTIME_DIR '/nonexistent/\\x1B[2J' is not a folder, and Wayland finds its compositor there"},
    SettingsCase{"wayland_not_installed", {.platform = "wayland", .waylandInstalled = false}, std::nullopt},
    SettingsCase{"wayland_with_runtime", {.platform = "wayland", .runtimeDir = "/run/user/1000", .runtimeDirIsFolder = true},
                 std::nullopt},
    SettingsCase{"wayland_socket_by_path", {.platform = "wayland", .waylandDisplay = "/tmp/wayland-0"}, std::nullopt},
    SettingsCase{"wayland_then_xcb", {.platform = "wayland;xcb"}, std::nullopt},
    SettingsCase{"xcb_without_runtime", {.platform = "xcb"}, std::nullopt},
    SettingsCase{"open_files_unlimited", {.openFileLimit = 0}, std::nullopt},
    SettingsCase{"open_files_enough", {.openFileLimit = LeastOpenFiles}, std::nullopt},
    SettingsCase{"open_files_too_few", {.openFileLimit = 5},
                 "only 5 open files are allowed (ulimit -n), and the window needs 32"},
    SettingsCase{"stack_enough", {.stackLimitKiB = LeastStackKiB}, std::nullopt},
    SettingsCase{"stack_too_small", {.stackLimitKiB = 64},
                 "the stack is limited to 64 KiB (ulimit -s), and the window needs 256 KiB"},
    SettingsCase{"platform_not_checked", {.platform = "nonsense"}, std::nullopt},
    SettingsCase{"platform_missing", {.platform = "nonsense", .platformPlugins = Plugins{"windows", "minimal"}},
                 "there is no Qt platform plugin 'nonsense' (there are: 'windows, minimal')"},
    SettingsCase{"platform_first_missing", {.platform = "one;two:x", .platformPlugins = Plugins{"windows"}},
                 "there is no Qt platform plugin 'one' (there are: 'windows')"},
    SettingsCase{"platform_a_fallback_found", {.platform = "nonsense;Windows:darkmode=1", .platformPlugins = Plugins{"windows"}},
                 std::nullopt},
    SettingsCase{"platform_hostile", {.platform = "\x1b[2J:x", .platformPlugins = Plugins{"windows"}},
                 "there is no Qt platform plugin '\\x1B[2J' (there are: 'windows')"},
    SettingsCase{"platform_none_named", {.platform = ";", .platformPlugins = Plugins{"windows"}}, std::nullopt},
    SettingsCase{"platform_none_there", {.platform = "windows", .platformPlugins = Plugins{}},
                 "there is no Qt platform plugin 'windows' (there are none)"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(BrokenConnectionTest, NamesTheCause)
{
    // Code 3 stands for a lack of memory, as the words before it say; the details are then left
    // out of the result.
    EXPECT_EQ(BrokenConnectionCause("The X11 connection broke: Out of memory (code 3)"),
              "out of memory: the X11 connection broke");
    // The other wording has no "Out of memory" in it, so the number 3 alone must lead to the same
    // cause.
    EXPECT_EQ(BrokenConnectionCause("The X11 connection broke (error 3). Did the X11 server die?"),
              "out of memory: the X11 connection broke");
    // Any other number keeps what follows "broke", in quotes, since it is all that is known of the
    // cause.
    EXPECT_EQ(BrokenConnectionCause("The X11 connection broke (error 1). Did the X11 server die?"),
              "the X11 connection broke ('(error 1). Did the X11 server die?')");
    // With the colon form, the colon and its blank are dropped before the rest is quoted.
    EXPECT_EQ(BrokenConnectionCause("The X11 connection broke: I/O error (code 1)"),
              "the X11 connection broke ('I/O error (code 1)')");
    // A message that is not about the connection gives no cause at all, so a caller can pass other
    // messages through and tell them apart.
    EXPECT_EQ(BrokenConnectionCause("QStandardPaths: XDG_RUNTIME_DIR not set"), std::nullopt);
}

// Covers the two causes that have no Qt message to go by and are worded from numbers alone: the
// seconds waited and the memory limit in KiB.
TEST(StalledStartTest, NamesMemoryWhenItIsLimited)
{
    // A limit of 0 means that memory is not limited, so it is not blamed.
    EXPECT_EQ(StalledStartCause(10, 0), "the window did not appear within 10 seconds");
    // The same wait under a limit is put down to memory, and 92500 is written with a separator as
    // 92,500.
    EXPECT_EQ(StalledStartCause(10, 92500),
              "out of memory: the window did not appear within 10 seconds, with memory limited to 92,500 KiB "
              "(ulimit -v)");
    // Seven digits check that the separator is repeated every three digits, not set just once.
    EXPECT_EQ(MemoryFaultCause(1'234'567),
              "out of memory: the window's libraries faulted with memory limited to 1,234,567 KiB (ulimit -v)");
}

} // namespace
