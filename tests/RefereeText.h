#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The tests' own ways of writing the program's text, without GMP (Referee.h adds GMP's
// numbers): kept apart from the program's so that a fault there is not shared here.

// `digits` (plain decimal) in groups of three from the right, `separator` between them.
inline std::string RefereeGrouped(std::string_view digits, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// The lines of a course of up to 19 holes, as the window lists them, from the multinomial
// coefficient in 64 bits (19! fits): one line for each number of par-three holes that fits.
inline std::vector<std::string> RefereeLines(int holes, int par, std::string_view separator)
{
    const auto choose = [](std::uint64_t n, std::uint64_t k) {
        std::uint64_t result = 1;
        for (std::uint64_t i = 1; i <= k; ++i)
            result = result * (n - k + i) / i;
        return result;
    };
    std::vector<std::string> lines;
    for (int threes = 0; threes <= holes; ++threes) {
        const int fives = par - 4 * holes + threes;
        const int fours = holes - threes - fives;
        if (fives < 0 || fours < 0)
            continue;
        const std::uint64_t count = choose(holes, threes) * choose(holes - threes, fours);
        char mix[80];
        std::snprintf(mix, sizeof mix, "%3d par three, %3d par four, %3d par five, (with ", threes, fours, fives);
        lines.push_back(mix + RefereeGrouped(std::to_string(count), separator)
                        + (count == 1 ? " arrangement)" : " arrangements)"));
    }
    return lines;
}
