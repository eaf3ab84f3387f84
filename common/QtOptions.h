#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Qt's own options for the window, as QGuiApplication, QApplication and the xcb platform
// take them out of the arguments: "-name" or "--name", with its value, where it takes one,
// in the next argument (-style and -stylesheet also take it joined, "-style=Fusion").
struct QtOption
{
    std::string_view name;
    bool takesValue;
    bool takesJoinedValue = false;
};

// The option of Qt's that `argument` is, or null when it is none.
const QtOption* FindQtOption(std::string_view argument);

// The value Qt takes for its option `name` from `arguments` (the program's name first, as
// in argv): the last one given, or nothing when it is not given with a value.
std::optional<std::string> QtOptionValue(std::span<const std::string> arguments, std::string_view name);
