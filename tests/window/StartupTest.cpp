/*
 * Checks that what Qt reported before a failed start is turned into the expected one-line cause.
 * Each row of the table supplies the messages and the fatal text, and the one parameterised test
 * passes them to StartFailureCause and compares the whole result. No facts about the system are
 * passed, so the cause must come from these texts alone.
 */
#include "Startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What Qt 6 reports on the way to a failed start, as seen on Debian 12, and the one line
// the program makes of it.
struct Case
{
    // Used as the test's name: unique, and only letters, digits and underscores.
    const char* name;
    // In the order Qt gave them; the specific message decides over the general "Could not load"
    // that follows it.
    std::vector<std::string> messages;
    // Quoted as the cause when there are no messages, as in other_fatal.
    std::string fatal;
    std::string cause;
};

// Its list of plugins is what the rows for unknown plugins expect to see repeated after "there
// are:".
const std::string NoPlugin =
    "This application failed to start because no Qt platform plugin could be "
    "initialized. Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: minimal, offscreen, xcb.\n";

using StartFailureCauseTest = testing::TestWithParam<Case>;

TEST_P(StartFailureCauseTest, NamesTheCause)
{
    const Case& c = GetParam();
    // An exact match, so quotes, package names and escapes such as \x1B are checked as well.
    EXPECT_EQ(StartFailureCause(c.messages, c.fatal), c.cause);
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
    Case{"other_fatal", {}, "Could not find DRM device!", "the platform layer stopped: 'Could not find DRM device!'"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
