#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` as a message may show it: in single quotes, printable ASCII as it is and every
// other byte escaped (so no control character or escape sequence reaches a terminal),
// cut with "..." once about `longest` characters are shown.
std::string Quoted(std::string_view text, std::size_t longest = 40);
