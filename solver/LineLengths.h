#pragma once

#include "Course.h"
#include "ResultLine.h"

#include <cstdint>

// The exact decimal digits of the count of the mix (A, B, H - A - B), H! / (A! B! C!),
// made by GMP: for the counts whose logarithm lies too near a power of ten to tell.
std::uint64_t CountDigits(std::int64_t H, std::int64_t A, std::int64_t B);

// The exact bytes of each mix's line as WalkMixes writes it, from the mix `first` of
// `mixes` on, mix by mix going up, without making a count: its digits come from its
// logarithm, stepped from mix to mix and made afresh every few, and from the count itself
// (CountDigits) where the logarithm is too near a whole number to tell. A few tens of
// nanoseconds a mix, against the microseconds of making the line.
class LineLengths
{
public:
    LineLengths(std::int64_t H, const Mixes& mixes, std::int64_t first, bool csv, const DigitGroups& groups);

    // The bytes of the line of the mix at hand; then the next mix is at hand.
    std::uint64_t Next();

private:
    void Anchor();

    const std::int64_t H_;
    const long double logH_; // of H!
    const bool csv_;
    const DigitGroups& groups_;
    std::int64_t A_, B_, C_;
    long double log_ = 0;       // the natural logarithm of the count at hand, nearly
    long double tolerance_ = 0; // how far from a whole number log10 must be to be trusted
    int steps_ = 0;             // since the logarithm was made afresh
};
