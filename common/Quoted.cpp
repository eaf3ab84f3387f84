#include "Quoted.h"

#include <array>
#include <cstdio>

std::string Quoted(std::string_view argument, std::size_t longest)
{
    std::string shown = "'";
    for (const char c : argument) {
        if (shown.size() > longest) {
            shown += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'') {
            shown += '\\';
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            std::array<char, 5> hex;
            std::snprintf(hex.data(), hex.size(), "\\x%02X", byte);
            shown += hex.data();
        }
    }
    return shown + "'";
}
