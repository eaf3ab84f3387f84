#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How much of an outside text a message shows before it is cut, by what the text is.
inline constexpr std::size_t ShownWord = 40;         // an argument, a name, a setting's value
inline constexpr std::size_t ShownReason = 80;       // the system's reason for a call that failed
inline constexpr std::size_t ShownPath = 120;        // a folder, or a library's short reason
inline constexpr std::size_t ShownLibraryText = 200; // a library's own message, or its list of names
inline constexpr std::size_t ShownMessage = 400;     // a whole message passed on

// `text` with printable ASCII as it is and every other byte escaped ("\n", "\t", "\x1B";
// a backslash gets a backslash before it), so that no control character or escape
// sequence reaches a terminal; cut with "..." once about `longest` characters are shown.
std::string Escaped(std::string_view text, std::size_t longest = std::string_view::npos);

// `text` as a message may show it: Escaped, with a backslash before a single quote too,
// in single quotes, cut once about `longest` characters are shown.
std::string Quoted(std::string_view text, std::size_t longest = ShownWord);
