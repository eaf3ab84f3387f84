#pragma once

#include "Arithmetic.h"
#include "ResultLine.h"
#include "SegmentSteps.h"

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
// between bases. It does those two operations and nothing else, with `arithmetic`'s
// steps over the segments of its limbs (see SegmentSteps): the processor must run it.
class DecimalCount
{
public:
    // Factors and divisors below this keep every step within 32-bit lanes.
    static constexpr std::uint64_t MaxFactor = std::uint64_t{1} << 32;

    // From decimal digits, without sign or separators; "" is taken as 0.
    DecimalCount(std::string_view digits, Arithmetic arithmetic);

    // Multiplies by `factor`, 0 < factor < MaxFactor.
    void Multiply(std::uint64_t factor);

    // Divides by `divisor`, 0 < divisor < MaxFactor, which must divide the count exactly
    // (otherwise the result is some other number). Then, if `out` is not null, writes the
    // quotient in decimal with `groups` there and returns the end of the text; `out` needs
    // groups.Bytes(Digits()) bytes of room.
    char* DivideExactly(std::uint64_t divisor, char* out = nullptr, const DigitGroups* groups = nullptr);

    // Writes the count as DivideExactly(1, out, &groups) does.
    char* Write(char* out, const DigitGroups& groups);

    // How many decimal digits the count has, at most (its limbs times nine).
    std::size_t Digits() const { return size_ * 9; }
    bool IsOne() const { return size_ == 1 && limbs_[0] == 1; }

    // Each limb holds nine decimal digits.
    static constexpr std::uint64_t LimbBase = SegmentBase;

private:
    // Limb i, from the least significant, is limb i % rows of segment i / rows: at this
    // place of segments of `rows` rows.
    static std::size_t Place(std::size_t i, std::size_t rows) { return i % rows * RowStride + i / rows; }
    std::uint64_t& Limb(std::size_t i) { return limbs_[Place(i, rows_)]; }

    // The segment of the top limb.
    std::size_t TopLane() const { return (size_ - 1) / rows_; }

    // The segments, or blocks of them, from the lowest up to that of the top limb.
    std::size_t LanesInUse() const;

    // Adds `value` at the bottom of segment `lane` and carries on up.
    void AddAt(std::size_t lane, std::uint64_t value);

    // After the top limbs may have changed: size_ from `above` down, and segments long
    // enough for the next multiplication and short enough to keep them all at work.
    void Settle(std::size_t above);

    const SegmentSteps* steps_;
    std::vector<std::uint64_t> limbs_; // rows_ rows of RowStride limbs
    std::size_t rows_ = 1;
    std::size_t size_ = 1;                           // limbs up to the top one that is not 0
    std::array<std::uint64_t, SegmentLanes> lane_{}; // the steps' carries and remainders
};
