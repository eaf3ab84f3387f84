#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` with printable ASCII as it is and every other byte escaped ("\n", "\t", "\x1B";
// a backslash gets a backslash before it), so that no control character or escape
// sequence reaches a terminal; cut with "..." once about `longest` characters are shown.
std::string Escaped(std::string_view text, std::size_t longest = std::string_view::npos);

// `text` as a message may show it: Escaped, with a backslash before a single quote too,
// in single quotes, cut once about `longest` characters are shown.
std::string Quoted(std::string_view text, std::size_t longest = 40);
