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

DigitGroups::DigitGroups(std::string_view separator)
    : entryLength_(separator.size() + 3)
    , separator_(separator)
{
    const std::size_t slot = std::max(EntrySlot, entryLength_);
    entries_.resize(1000 * slot);
    for (std::size_t v = 0; v < 1000; ++v) {
        char* entry = entries_.data() + v * slot;
        std::copy(separator.begin(), separator.end(), entry);
        entry[separator.size()] = static_cast<char>('0' + v / 100);
        entry[separator.size() + 1] = static_cast<char>('0' + v / 10 % 10);
        entry[separator.size() + 2] = static_cast<char>('0' + v % 10);
    }
}

std::size_t DigitGroups::Bytes(std::size_t digits) const
{
    return (digits / 3 + 1) * entryLength_ + std::max(EntrySlot, entryLength_);
}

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
        carry = value / Base;
        limb = static_cast<std::uint32_t>(value - carry * Base);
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
        lowCarry = value / Base;
        limbs_[j] = static_cast<std::uint32_t>(value - lowCarry * Base);
    }
    for (std::uint64_t carry = highCarry + lowCarry; carry != 0; carry /= Base)
        limbs_.push_back(static_cast<std::uint32_t>(carry % Base));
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
        const std::uint64_t dividend = remainder_ * 1'000'000'000 + limb;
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

// The lower limbs, each divided and then written at once as three whole groups. Length
// is the entries' length when it is known at compile time (0: look at `length`), which
// lets every group be one fixed-size copy.
template <std::size_t Length>
char* DivideAndWrite(Divider& divider, std::uint32_t* limbs, std::size_t count, char* out, const char* entries,
                     std::size_t length)
{
    const std::size_t step = Length != 0 ? Length : length;
    const std::size_t slot = Length != 0 ? 16 : std::max<std::size_t>(16, length);
    for (std::size_t i = count; i-- > 0;) {
        limbs[i] = divider.Next(limbs[i]);
        for (const std::uint32_t group : LimbGroups(limbs[i])) {
            std::memcpy(out, entries + group * slot, Length != 0 ? 16 : slot);
            out += step;
        }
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
    const std::size_t length = groups->entryLength_;
    const char* entries = groups->entries_.data();
    const std::size_t slot = std::max(DigitGroups::EntrySlot, length);
    auto putLeading = [&](std::uint32_t group) {
        const std::size_t digits = group >= 100 ? 3 : group >= 10 ? 2 : 1;
        std::memcpy(out, entries + group * slot + length - digits, digits);
        out += digits;
    };
    auto putGroup = [&](std::uint32_t group) {
        std::memcpy(out, entries + group * slot, length);
        out += length;
    };
    const auto [topHigh, topMiddle, topLow] = LimbGroups(limbs[i]);
    if (topHigh != 0) {
        putLeading(topHigh);
        putGroup(topMiddle);
        putGroup(topLow);
    } else if (topMiddle != 0) {
        putLeading(topMiddle);
        putGroup(topLow);
    } else {
        putLeading(topLow);
    }
    switch (length) {
    case 3: // no separator
        return DivideAndWrite<3>(divider, limbs, i, out, entries, length);
    case 4: // one byte: "," "." "'"
        return DivideAndWrite<4>(divider, limbs, i, out, entries, length);
    case 5: // two: a no-break space
        return DivideAndWrite<5>(divider, limbs, i, out, entries, length);
    case 6: // three: a narrow no-break space, a right single quote
        return DivideAndWrite<6>(divider, limbs, i, out, entries, length);
    default:
        return DivideAndWrite<0>(divider, limbs, i, out, entries, length);
    }
}

char* DecimalCount::Write(char* out, const DigitGroups& groups)
{
    return DivideExactly(1, out, &groups);
}
