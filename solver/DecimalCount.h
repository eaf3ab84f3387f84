#pragma once

#include "ResultLine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A limb's three groups of three digits, highest first, for any limb below 10^9 (a
// DecimalCount's limb base). With
// y = limb * ceil(2^52 / 10^6), the bits above 52 are the first group and the 52 below a
// binary fraction precise enough to give the next two by multiplying by 1000: three
// multiplications and no division.
constexpr std::array<std::uint32_t, 3> LimbGroups(std::uint32_t limb)
{
    constexpr std::uint64_t Scale = 4'503'599'628; // ceil(2^52 / 10^6)
    constexpr std::uint64_t Fraction = (std::uint64_t{1} << 52) - 1;
    std::uint64_t y = limb * Scale;
    const auto high = static_cast<std::uint32_t>(y >> 52);
    y = (y & Fraction) * 1000;
    const auto middle = static_cast<std::uint32_t>(y >> 52);
    y = (y & Fraction) * 1000;
    return {high, middle, static_cast<std::uint32_t>(y >> 52)};
}

// A positive whole number kept in decimal, as base 10^9 limbs: the course search steps
// from one mix's count to the next by multiplying and dividing exactly by numbers below
// MaxFactor, and writes every count in decimal, which this form does without converting
// between bases. It does those two operations and nothing else.
class DecimalCount
{
public:
    // Factors and divisors below this keep every intermediate within 64 bits.
    static constexpr std::uint64_t MaxFactor = 18'000'000'000;

    // From decimal digits, without sign or separators; "" is taken as 0.
    explicit DecimalCount(std::string_view digits);

    // Multiplies by `factor`, 0 < factor < MaxFactor.
    void Multiply(std::uint64_t factor);

    // Divides by `divisor`, 0 < divisor < MaxFactor, which must divide the count exactly
    // (otherwise the remainder is lost). Then, if `out` is not null, writes the quotient
    // in decimal with `groups` there, in the same pass, and returns the end of the text;
    // `out` needs groups.Bytes(Digits()) bytes of room.
    char* DivideExactly(std::uint64_t divisor, char* out = nullptr, const DigitGroups* groups = nullptr);

    // Writes the count as DivideExactly(1, out, &groups) does.
    char* Write(char* out, const DigitGroups& groups);

    // How many decimal digits the count has, at most (its limbs times nine).
    std::size_t Digits() const { return limbs_.size() * 9; }
    bool IsOne() const { return limbs_.size() == 1 && limbs_[0] == 1; }

    // Each limb holds nine decimal digits.
    static constexpr std::uint64_t LimbBase = 1'000'000'000;

private:
    // Least significant limb first; the top limb is not zero unless the count is 0.
    std::vector<std::uint32_t> limbs_;
};
