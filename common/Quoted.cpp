/*
 * Makes outside text printable for messages. One loop escapes it byte by byte, and both public
 * functions go through it; the quoting one also escapes single quotes, so the text cannot close
 * its own quotes early.
 */
#include "Quoted.h"

#include <array>
#include <cstdio>

namespace {

std::string Escape(std::string_view text, std::size_t longest, bool quoted)
{
    std::string shown;
    for (const char c : text) {
        // Tested on the escaped length before each character, so no escape is cut in half and the
        // text can pass `longest` by up to three bytes before the dots.
        if (shown.size() >= longest) {
            shown += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || (quoted && c == '\'')) {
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
    return shown;
}

} // namespace

std::string Escaped(std::string_view text, std::size_t longest)
{
    return Escape(text, longest, false);
}

std::string Quoted(std::string_view text, std::size_t longest)
{
    std::string shown(1, '\'');
    shown += Escape(text, longest, true);
    shown += '\'';
    return shown;
}
