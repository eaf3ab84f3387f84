/*
 * Checks how Qt's own options are recognized in a command line and how the value of -platform is
 * picked out of it. A table of command lines goes through QtOptionValue, and a single test asks
 * FindQtOption about separate arguments. The two together fix which spellings count and which
 * options take a value.
 */
#include "QtOptions.h"

#include "ParamNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The value Qt takes for -platform from a command line, as the start-up reads it to name
// the platform that failed.
struct Platform
{
    std::vector<std::string> arguments;
    // Empty when no value was given, which differs from a value that is an empty string. The last
    // one wins: xcb and then offscreen gives offscreen. After -title, "-platform" is that option's
    // value and does not count.
    std::optional<std::string> value;
};

using QtPlatformValue = testing::TestWithParam<Platform>;

TEST_P(QtPlatformValue, IsWhatQtTakes)
{
    // Stands where argv holds the program's name, ahead of the row's arguments.
    std::vector<std::string> argv{"vorlands"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(QtOptionValue(argv, "platform"), GetParam().value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, QtPlatformValue, testing::Values(
    Platform{{}, std::nullopt},
    Platform{{"-platform", "xcb"}, "xcb"},
    Platform{{"--platform", "wayland"}, "wayland"},
    Platform{{"-platform", "xcb", "-platform", "offscreen"}, "offscreen"},
    Platform{{"-platform"}, std::nullopt},
    Platform{{"-platform=xcb"}, std::nullopt},
    Platform{{"-title", "-platform", "-style", "Fusion"}, std::nullopt},
    Platform{{"-display", ":1", "-platform", "xcb", "-reverse"}, "xcb"},
    Platform{{"-platformpluginpath", "/x", "-platform", ""}, ""}),
    [](const testing::TestParamInfo<Platform>& info) {
        // The index keeps "-platform" "xcb" and "-platform=xcb" apart, as 1_platform_xcb and
        // 5_platform_xcb.
        std::string name = std::to_string(info.index);
        for (const std::string& argument : info.param.arguments) {
            name += '_';
            name += TextName(argument);
        }
        return name;
    });
// clang-format on

TEST(QtOption, IsFoundByEitherSpelling)
{
    // An assertion, since the next line reads through the pointer.
    ASSERT_NE(FindQtOption("-style"), nullptr);
    EXPECT_EQ(FindQtOption("--style")->name, "style");
    EXPECT_TRUE(FindQtOption("-style=Fusion"));
    EXPECT_TRUE(FindQtOption("-stylesheet=a.qss"));
    // The form with an equals sign is known for -style and -stylesheet, but not for this option.
    EXPECT_FALSE(FindQtOption("-platform=xcb"));
    EXPECT_FALSE(FindQtOption("-holes"));
    EXPECT_FALSE(FindQtOption("platform"));
    EXPECT_FALSE(FindQtOption("-"));
    EXPECT_FALSE(FindQtOption("--"));
    EXPECT_FALSE(FindQtOption("---platform"));
    EXPECT_TRUE(FindQtOption("-reverse"));
    EXPECT_FALSE(FindQtOption("-reverse")->takesValue);
}

} // namespace
