#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

// Pieces of readable names for the rows of parameterized GoogleTest suites, which may hold
// only letters, digits and underscores.

// A number as a name: "18", "minus5".
inline std::string NumberName(std::int64_t value)
{
    if (value >= 0)
        return std::to_string(value);
    std::string name = "minus";
    name.append(std::to_string(static_cast<std::uint64_t>(-(value + 1)) + 1));
    return name;
}

// Any text as a name: its letters and digits, the rest as single underscores ("--holes=18"
// gives "holes_18"); "none" when nothing is left.
inline std::string TextName(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "none" : name;
}
