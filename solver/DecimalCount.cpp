#include "DecimalCount.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

__extension__ using UInt128 = unsigned __int128;

std::uint64_t HighHalf(std::uint64_t a, std::uint64_t b)
{
    return static_cast<std::uint64_t>((static_cast<UInt128>(a) * b) >> 64);
}

} // namespace

DecimalCount::DecimalCount(std::string_view digits)
{
    // Nine digits a limb, from the right.
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t begin = end > 9 ? end - 9 : 0;
        std::uint32_t limb = 0;
        std::from_chars(digits.data() + begin, digits.data() + end, limb);
        limbs_.push_back(limb);
        end = begin;
    }
    while (limbs_.size() > 1 && limbs_.back() == 0)
        limbs_.pop_back();
    if (limbs_.empty())
        limbs_.push_back(0);
}

void DecimalCount::Multiply(std::uint64_t factor)
{
    // Every limb * factor + carry stays below 10^9 * MaxFactor + MaxFactor < 2^64. Two
    // independent carry chains, over the low and the high half of the limbs, let the
    // processor overlap them; the low half's last carry then goes into the high half.
    auto step = [factor](std::uint32_t& limb, std::uint64_t& carry) {
        const std::uint64_t value = limb * factor + carry;
        carry = value / LimbBase;
        limb = static_cast<std::uint32_t>(value - carry * LimbBase);
    };
    const std::size_t size = limbs_.size();
    const std::size_t half = size / 2;
    std::uint32_t* low = limbs_.data();
    std::uint32_t* high = limbs_.data() + half;
    std::uint64_t lowCarry = 0;
    std::uint64_t highCarry = 0;
    std::size_t i = 0;
    for (; i < half; ++i) {
        step(low[i], lowCarry);
        step(high[i], highCarry);
    }
    for (; half + i < size; ++i)
        step(high[i], highCarry);
    for (std::size_t j = half; lowCarry != 0 && j < size; ++j) {
        const std::uint64_t value = limbs_[j] + lowCarry;
        lowCarry = value / LimbBase;
        limbs_[j] = static_cast<std::uint32_t>(value - lowCarry * LimbBase);
    }
    for (std::uint64_t carry = highCarry + lowCarry; carry != 0; carry /= LimbBase)
        limbs_.push_back(static_cast<std::uint32_t>(carry % LimbBase));
}

namespace {

// Exact division, high limb to low. Each partial dividend, remainder * 10^9 + limb, is
// below divisor * 10^9 < 2^64, so multiplying it by floor((2^64 - 1) / divisor) estimates
// its quotient at most one too small: one comparison corrects it, with no division
// instruction in the chain that carries the remainder from limb to limb.
class Divider
{
public:
    explicit Divider(std::uint64_t divisor)
        : divisor_(divisor)
        , reciprocal_(std::numeric_limits<std::uint64_t>::max() / divisor)
    {
    }

    std::uint32_t Next(std::uint32_t limb)
    {
        const std::uint64_t dividend = remainder_ * DecimalCount::LimbBase + limb;
        std::uint64_t quotient = HighHalf(dividend, reciprocal_);
        remainder_ = dividend - quotient * divisor_;
        if (remainder_ >= divisor_) {
            ++quotient;
            remainder_ -= divisor_;
        }
        return static_cast<std::uint32_t>(quotient);
    }

private:
    std::uint64_t divisor_;
    std::uint64_t reciprocal_;
    std::uint64_t remainder_ = 0;
};

// The lower limbs, each divided and then written at once as three whole groups, with the
// separator's length fixed at compile time where it is one of the common ones.
template <std::size_t Length>
char* DivideAndWrite(Divider& divider, std::uint32_t* limbs, std::size_t count, char* out, const DigitGroups& shared)
{
    // A copy of its own, which no byte written through `out` can change, so the compiler
    // keeps the separator in a register.
    const DigitGroups groups = shared;
    for (std::size_t i = count; i-- > 0;) {
        limbs[i] = divider.Next(limbs[i]);
        for (const std::uint32_t group : LimbGroups(limbs[i]))
            out = groups.PutGroup<Length>(out, group);
    }
    return out;
}

} // namespace

char* DecimalCount::DivideExactly(std::uint64_t divisor, char* out, const DigitGroups* groups)
{
    Divider divider(divisor);
    // The quotient's top limb is the first one that does not come out zero. The limbs are
    // reached through a local pointer: the text written below could alias the vector.
    std::uint32_t* const limbs = limbs_.data();
    std::size_t i = limbs_.size() - 1;
    limbs[i] = divider.Next(limbs[i]);
    while (i > 0 && limbs[i] == 0) {
        --i;
        limbs[i] = divider.Next(limbs[i]);
    }
    limbs_.resize(i + 1);
    if (!out) {
        while (i-- > 0)
            limbs[i] = divider.Next(limbs[i]);
        return nullptr;
    }

    // The top limb without leading zeros, with separators only between its own groups.
    const auto [topHigh, topMiddle, topLow] = LimbGroups(limbs[i]);
    if (topHigh != 0) {
        out = DigitGroups::PutLeading(out, topHigh);
        out = groups->PutGroup(out, topMiddle);
        out = groups->PutGroup(out, topLow);
    } else if (topMiddle != 0) {
        out = DigitGroups::PutLeading(out, topMiddle);
        out = groups->PutGroup(out, topLow);
    } else {
        out = DigitGroups::PutLeading(out, topLow);
    }
    switch (groups->Separator().size()) {
    case 0: // plain digits
        return DivideAndWrite<0>(divider, limbs, i, out, *groups);
    case 1: // "," "." "'"
        return DivideAndWrite<1>(divider, limbs, i, out, *groups);
    case 2: // a no-break space
        return DivideAndWrite<2>(divider, limbs, i, out, *groups);
    case 3: // a narrow no-break space, a right single quote
        return DivideAndWrite<3>(divider, limbs, i, out, *groups);
    default:
        return DivideAndWrite<DigitGroups::AnyLength>(divider, limbs, i, out, *groups);
    }
}

char* DecimalCount::Write(char* out, const DigitGroups& groups)
{
    return DivideExactly(1, out, &groups);
}
