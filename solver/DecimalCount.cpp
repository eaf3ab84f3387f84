#include "DecimalCount.h"

#include <algorithm>
#include <charconv>
#include <cstring>

const SegmentSteps& SegmentStepsFor(Arithmetic arithmetic)
{
    switch (arithmetic) {
    case Arithmetic::Avx512:
        return Avx512Steps;
    case Arithmetic::Avx2:
        return Avx2Steps;
    case Arithmetic::Portable:
        break;
    }
    return PortableSteps;
}

namespace {

// Segments long enough that a count of `limbs` limbs has room for a product's two more
// in all but its top segment or two: most of them are at work in every step.
std::size_t RowsFor(std::size_t limbs)
{
    return limbs / SegmentLanes + 2;
}

// 10^(9 rows) modulo `divisor`, for joining the segments' remainders.
std::uint64_t SegmentWeight(std::size_t rows, std::uint64_t divisor)
{
    std::uint64_t weight = 1 % divisor;
    std::uint64_t power = SegmentBase % divisor;
    for (; rows > 0; rows >>= 1) {
        if (rows & 1)
            weight = weight * power % divisor;
        power = power * power % divisor;
    }
    return weight;
}

// Every limb below the top one, each as three whole groups, with the separator's length
// fixed at compile time where it is one of the common ones.
template <std::size_t Length>
char* WriteLimbs(const std::uint64_t* limbs, std::size_t rows, std::size_t topLane, std::size_t topRow, char* out,
                 const DigitGroups& shared)
{
    // A copy of its own, which no byte written through `out` can change, so the compiler
    // keeps the separator in a register.
    const DigitGroups groups = shared;
    for (std::size_t lane = topLane + 1; lane-- > 0;) {
        const std::uint64_t* const segment = limbs + lane;
        for (std::size_t row = lane == topLane ? topRow : rows; row-- > 0;) {
            for (const std::uint32_t group : LimbGroups(static_cast<std::uint32_t>(segment[row * RowStride])))
                out = groups.PutGroup<Length>(out, group);
        }
    }
    return out;
}

// The slots for limbs written as three groups, each after the separator of `length` bytes
// (none for plain digits), while a limb's text fits in a slot.
constexpr std::size_t MostSlotSeparator = 2;
SlotShape ShapeFor(std::string_view separator)
{
    SlotShape shape{};
    std::size_t at = 0;
    for (std::uint8_t digit = 0; digit < 9; ++digit) {
        if (digit % 3 == 0) {
            for (const char c : separator) {
                shape.control[at] = 0x80;
                shape.pattern[at++] = static_cast<std::uint8_t>(c);
            }
        }
        shape.control[at++] = digit;
    }
    shape.width = at;
    for (; at < 16; ++at)
        shape.control[at] = 0x80;
    return shape;
}

} // namespace

DecimalCount::DecimalCount(std::string_view digits, Arithmetic arithmetic)
    : steps_(&SegmentStepsFor(arithmetic))
{
    // Nine digits a limb, from the right.
    std::vector<std::uint32_t> natural;
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t begin = end > 9 ? end - 9 : 0;
        std::uint32_t limb = 0;
        std::from_chars(digits.data() + begin, digits.data() + end, limb);
        natural.push_back(limb);
        end = begin;
    }
    rows_ = RowsFor(natural.size());
    limbs_.assign(rows_ * RowStride, 0);
    for (std::size_t i = 0; i < natural.size(); ++i)
        Limb(i) = natural[i];
    Settle(natural.size());
}

std::size_t DecimalCount::LanesInUse() const
{
    const std::size_t lanes = TopLane() + 1;
    return (lanes + steps_->block - 1) / steps_->block * steps_->block;
}

void DecimalCount::AddAt(std::size_t lane, std::uint64_t value)
{
    // Up the segment's rows, and on into the next segment in the rare case of a carry out
    // of its top.
    for (std::size_t row = 0; value != 0; ++row) {
        if (row == rows_) {
            row = 0;
            ++lane;
        }
        std::uint64_t& limb = limbs_[row * RowStride + lane];
        const std::uint64_t sum = limb + value;
        value = sum / LimbBase;
        limb = sum - value * LimbBase;
    }
}

void DecimalCount::Settle(std::size_t above)
{
    size_ = std::max<std::size_t>(above, 1);
    while (size_ > 1 && Limb(size_ - 1) == 0)
        --size_;
    // New segments when the next product might not fit, or when a quotient has left a
    // row or more of lanes idle.
    const std::size_t rows = RowsFor(size_);
    if (rows_ * SegmentLanes >= size_ + 2 && rows_ <= rows + 1)
        return;
    std::vector<std::uint64_t> limbs(rows * RowStride, 0);
    for (std::size_t i = 0; i < size_; ++i)
        limbs[Place(i, rows)] = Limb(i);
    limbs_.swap(limbs);
    rows_ = rows;
}

void DecimalCount::Multiply(std::uint64_t factor)
{
    if (factor == 1)
        return;
    const std::size_t topLane = TopLane();
    steps_->multiply(limbs_.data(), rows_, LanesInUse(), static_cast<std::uint32_t>(factor), lane_.data());
    // What left each segment's top goes into the next one's bottom. The product has at
    // most two limbs more, for which Settle left room.
    for (std::size_t lane = 0; lane <= topLane; ++lane)
        AddAt(lane + 1, lane_[lane]);
    Settle(size_ + 2);
}

char* DecimalCount::DivideExactly(std::uint64_t divisor, char* out, const DigitGroups* groups)
{
    if (divisor != 1) {
        // Each segment's division needs the remainder that the segments above it leave: from
        // every segment's own remainder, joined from the top down.
        const std::size_t topLane = TopLane();
        const std::size_t lanes = LanesInUse();
        const auto d = static_cast<std::uint32_t>(divisor);
        steps_->remainders(limbs_.data(), rows_, lanes, d, lane_.data());
        const std::uint64_t weight = SegmentWeight(rows_, divisor);
        std::uint64_t above = 0;
        for (std::size_t lane = topLane + 1; lane-- > 0;) {
            const std::uint64_t own = lane_[lane];
            lane_[lane] = above;
            above = (above * weight + own) % divisor;
        }
        steps_->divide(limbs_.data(), rows_, lanes, d, lane_.data());
        Settle(size_);
    }
    return out ? Write(out, *groups) : nullptr;
}

char* DecimalCount::Write(char* out, const DigitGroups& groups)
{
    // The top limb without leading zeros, with separators only between its own groups.
    const std::size_t top = size_ - 1;
    const std::size_t topLane = TopLane();
    const std::size_t topRow = top % rows_;
    const auto [topHigh, topMiddle,
                topLow] = LimbGroups(static_cast<std::uint32_t>(limbs_[topRow * RowStride + topLane]));
    if (topHigh != 0) {
        out = DigitGroups::PutLeading(out, topHigh);
        out = groups.PutGroup(out, topMiddle);
        out = groups.PutGroup(out, topLow);
    } else if (topMiddle != 0) {
        out = DigitGroups::PutLeading(out, topMiddle);
        out = groups.PutGroup(out, topLow);
    } else {
        out = DigitGroups::PutLeading(out, topLow);
    }
    const std::uint64_t* const limbs = limbs_.data();
    if (steps_->text && groups.Separator().size() <= MostSlotSeparator) {
        // The room's spare bytes take the last limb's move of 16 bytes.
        static_assert(16 - 9 <= DigitGroups::BytesFor(0, 0));
        const SlotShape shape = ShapeFor(groups.Separator());
        std::array<char, 16 * SegmentLanes> tops;
        steps_->text(limbs, rows_, LanesInUse(), top, shape, out, tops.data());
        for (std::size_t lane = 0; lane < topLane; ++lane) {
            const std::size_t i = lane * rows_ + rows_ - 1;
            std::memcpy(out + (top - 1 - i) * shape.width, tops.data() + 16 * lane, shape.width);
        }
        return out + top * shape.width;
    }
    switch (groups.Separator().size()) {
    case 0: // plain digits
        return WriteLimbs<0>(limbs, rows_, topLane, topRow, out, groups);
    case 1: // "," "." "'"
        return WriteLimbs<1>(limbs, rows_, topLane, topRow, out, groups);
    case 2: // a no-break space
        return WriteLimbs<2>(limbs, rows_, topLane, topRow, out, groups);
    case 3: // a narrow no-break space, a right single quote
        return WriteLimbs<3>(limbs, rows_, topLane, topRow, out, groups);
    default:
        return WriteLimbs<DigitGroups::AnyLength>(limbs, rows_, topLane, topRow, out, groups);
    }
}
