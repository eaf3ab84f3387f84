/*
 * Separates digits into groups of three counted from the right, with any minus sign set aside
 * first so that it is not counted as a digit.
 */
#include "Grouped.h"

std::string Grouped(std::string_view digits, std::string_view separator)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t at = 0; at < digits.size(); ++at) {
        // For "1234567", six and three digits remain at positions 1 and 4, giving 1,234,567.
        if (at > 0 && (digits.size() - at) % 3 == 0)
            out += separator;
        out += digits[at];
    }
    return out;
}

std::string Grouped(std::int64_t value, std::string_view separator)
{
    const std::string digits = std::to_string(value);
    const std::string_view unsigned_digits = std::string_view(digits).substr(value < 0 ? 1 : 0);
    std::string out(digits.size() - unsigned_digits.size(), '-');
    out += Grouped(unsigned_digits, separator);
    return out;
}
