#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

// Which mixes a course of H holes and total par P has. With C = H - A - B, 3A + 4B + 5C = P
// leaves B = 5H - P - 2A, one B for each A: the mixes lie on a line, the k-th (from 0)
// being (A0 + k, B0 - 2k, C0 + k), from A0 = max(0, 4H - P), where B (or C) is as large
// as it gets, up to B = 0 or 1. The pars that H holes can make are 3H to 5H.
struct Mixes
{
    std::int64_t A0 = 0, B0 = 0, C0 = 0; // the first mix
    std::int64_t count = 0;              // 0 when none fits
};

inline constexpr std::int64_t LowestPar(std::int64_t H)
{
    return 3 * H;
}

inline constexpr std::int64_t HighestPar(std::int64_t H)
{
    return 5 * H;
}

// The mixes of any H and P (in 64 bits, so that any 32-bit ones are exact): none when H is
// negative or P lies outside LowestPar(H) to HighestPar(H).
inline constexpr Mixes MixesOf(std::int64_t H, std::int64_t P)
{
    if (H < 0 || P < LowestPar(H) || P > HighestPar(H))
        return {};
    const std::int64_t A0 = std::max<std::int64_t>(0, 4 * H - P);
    const std::int64_t B0 = 5 * H - P - 2 * A0;
    return {A0, B0, H - A0 - B0, B0 / 2 + 1};
}

// What a search of a course finds, in total: how many mixes fit, and all their
// arrangements summed, in decimal digits ("0" when none fits).
struct CourseTotals
{
    std::int64_t mixes = 0;
    std::string arrangements = "0";
};
