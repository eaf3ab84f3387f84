#pragma once

// The loops of SegmentSteps, written once over an arithmetic's Ops:
//   Vector, a register of Width lanes of 64 bits, each holding a value below 2^32;
//   Chains, how many registers run side by side, enough to hide a step's latency;
//   Constants Make(m, k), for steps that divide a * m + b by k;
//   Zero(), Load(at) and Store(at, vector), Width lanes from `at`;
//   Step(a, b, constants, quotient, remainder), the quotient and remainder of a * m + b
//   by k, lane by lane, for a and b below 2^32 and a quotient below 2^32.
// Each file that includes it builds the loops for its own processor, in an unnamed
// namespace: no function here is shared with code built for another.

#include "SegmentSteps.h"

#include <cstring>

namespace {

template <class Ops>
void MultiplyLanes(std::uint64_t* limbs, std::size_t rows, std::size_t lanes, std::uint32_t factor,
                   std::uint64_t* carries)
{
    using Vector = typename Ops::Vector;
    const typename Ops::Constants constants = Ops::Make(factor, SegmentBase);
    for (std::size_t lane = 0; lane < lanes; lane += Ops::Width * Ops::Chains) {
        Vector carry[Ops::Chains];
        for (Vector& each : carry)
            each = Ops::Zero();
        std::uint64_t* const end = limbs + rows * RowStride;
        for (std::uint64_t* row = limbs + lane; row < end; row += RowStride) {
#pragma GCC unroll 16
            for (std::size_t chain = 0; chain < Ops::Chains; ++chain) {
                Vector limb;
                Ops::Step(Ops::Load(row + chain * Ops::Width), carry[chain], constants, carry[chain], limb);
                Ops::Store(row + chain * Ops::Width, limb);
            }
        }
        for (std::size_t chain = 0; chain < Ops::Chains; ++chain)
            Ops::Store(carries + lane + chain * Ops::Width, carry[chain]);
    }
}

// Down the rows of each segment, top to bottom, carrying the remainder; with `Store`, the
// quotients replace the limbs.
template <class Ops, bool Store, class Limb>
void DivideLanes(Limb* limbs, std::size_t rows, std::size_t lanes, std::uint32_t divisor, std::uint64_t* remainders)
{
    using Vector = typename Ops::Vector;
    const typename Ops::Constants constants = Ops::Make(static_cast<std::uint32_t>(SegmentBase), divisor);
    for (std::size_t lane = 0; lane < lanes; lane += Ops::Width * Ops::Chains) {
        Vector remainder[Ops::Chains];
        for (std::size_t chain = 0; chain < Ops::Chains; ++chain)
            remainder[chain] = Ops::Load(remainders + lane + chain * Ops::Width);
        for (Limb* row = limbs + rows * RowStride + lane; row > limbs + lane;) {
            row -= RowStride;
#pragma GCC unroll 16
            for (std::size_t chain = 0; chain < Ops::Chains; ++chain) {
                Vector quotient;
                Ops::Step(remainder[chain], Ops::Load(row + chain * Ops::Width), constants, quotient, remainder[chain]);
                if constexpr (Store)
                    Ops::Store(row + chain * Ops::Width, quotient);
            }
        }
        for (std::size_t chain = 0; chain < Ops::Chains; ++chain)
            Ops::Store(remainders + lane + chain * Ops::Width, remainder[chain]);
    }
}

template <class Ops>
void RemaindersOfLanes(const std::uint64_t* limbs, std::size_t rows, std::size_t lanes, std::uint32_t divisor,
                       std::uint64_t* remainders)
{
    for (std::size_t lane = 0; lane < lanes; ++lane)
        remainders[lane] = 0;
    DivideLanes<Ops, false>(limbs, rows, lanes, divisor, remainders);
}

// `value`, as a value the compiler cannot see into: given the factor of a 16-bit
// multiplication, GCC makes shifts and adds of it, more instructions than the one multiply
// (5 % to 9 % of one thread's time at 100,000 holes).
template <class Vector>
Vector Hidden(Vector value)
{
    asm("" : "+v"(value));
    return value;
}

// The nine digits of each limb x below 10^9, in ASCII: the first eight as the bytes of
// `first`'s lane, the ninth in `ninth`'s. x / 10 = a 10^4 + b splits into two halves of
// four digits, each into two pairs, and each pair into two digits, by multiplying by
// reciprocals that are exact in those ranges: x / 10 = (x 0xcccccccd) >> 35 and
// x / 10^4 = (x 3518437209) >> 45 below 2^32, x / 100 = (x 5243) >> 19 below 10^4, and
// x / 10 = (x 6554) >> 16 below 100. The last two in 16-bit lanes, so that every lane is
// at work. Ops has the integer operations that this takes, by lane size.
template <class Ops>
void LimbDigits(typename Ops::Vector x, typename Ops::Vector& first, typename Ops::Vector& ninth)
{
    using O = Ops;
    const auto tenth = O::template Right64<35>(O::Multiply32(x, O::Set64(0xcccc'cccd)));
    const auto last = O::Subtract64(x, O::Multiply32(tenth, O::Set64(10)));
    const auto a = O::template Right64<45>(O::Multiply32(tenth, O::Set64(3'518'437'209)));
    const auto b = O::Subtract64(tenth, O::Multiply32(a, O::Set64(10'000)));
    const auto halves = O::Or(a, O::template Left64<32>(b));
    const auto hundreds = O::template Right16<3>(O::MultiplyHigh16(halves, O::Set16(5243)));
    const auto rest = O::Subtract16(halves, O::MultiplyLow16(hundreds, Hidden(O::Set16(100))));
    const auto pairs = O::Or(hundreds, O::template Left32<16>(rest));
    const auto tens = O::MultiplyHigh16(pairs, O::Set16(6554));
    const auto ones = O::Subtract16(pairs, O::MultiplyLow16(tens, Hidden(O::Set16(10))));
    first = O::Add64(O::Or(tens, O::template Left16<8>(ones)), O::Set64(0x3030'3030'3030'3030));
    ninth = O::Add64(last, O::Set64('0'));
}

// The texts of one register's lanes (from `limbs`, its first lane) down their rows, as
// TextOfLanes lays them out: each lane's slots from out + at[lane] on, `width` apart, and
// the top row's slots also in `tops`. With `Full`, every row of every lane lies below limb
// `top`, as in every register but the top limb's, and no row is tested against `below`:
// that test cost about 15 % of one thread's time at 100,000 holes.
template <class Ops, bool Full>
void TextRows(const std::uint64_t* limbs, std::size_t rows, const typename Ops::Shape& vectorShape, std::size_t width,
              const std::size_t* below, std::size_t* at, char* out, char* tops)
{
    for (std::size_t row = rows; row-- > 0;) {
        alignas(64) char slots[16 * Ops::Width];
        typename Ops::Vector first, ninth;
        LimbDigits<Ops>(Ops::Load(limbs + row * RowStride), first, ninth);
        Ops::Slots(first, ninth, vectorShape, slots);
#pragma GCC unroll 16
        for (std::size_t each = 0; each < Ops::Width; ++each) {
            if (Full || row < below[each])
                std::memcpy(out + at[each], slots + 16 * each, 16);
            at[each] += width;
        }
        if (row + 1 == rows)
            std::memcpy(tops, slots, sizeof slots);
    }
}

// Where Ops has Slots(first, ninth, shape, slots), writing Width limbs' digits into their
// slots, and MakeShape(SlotShape), the shape in its registers.
template <class Ops>
void TextOfLanes(const std::uint64_t* limbs, std::size_t rows, std::size_t lanes, std::size_t top,
                 const SlotShape& shape, char* out, char* tops)
{
    const typename Ops::Shape vectorShape = Ops::MakeShape(shape);
    const std::size_t width = shape.width;
    // A register's lanes at a time, each down its rows: its texts come out as a few
    // streams, each in order.
    for (std::size_t lane = lanes; lane > 0;) {
        lane -= Ops::Width;
        // Where each lane's top row goes, and how many of its rows lie below limb `top`.
        std::size_t at[Ops::Width];
        std::size_t below[Ops::Width];
        for (std::size_t each = 0; each < Ops::Width; ++each) {
            const std::size_t first = (lane + each) * rows; // the lane's lowest limb
            below[each] = top > first ? top - first : 0;
            at[each] = (top - first - rows) * width; // wraps above the top, and is not used there
        }
        if (below[Ops::Width - 1] >= rows)
            TextRows<Ops, true>(limbs + lane, rows, vectorShape, width, below, at, out, tops + 16 * lane);
        else
            TextRows<Ops, false>(limbs + lane, rows, vectorShape, width, below, at, out, tops + 16 * lane);
    }
}

template <class Ops>
constexpr SegmentSteps StepsOf()
{
    SegmentSteps steps = {Ops::Width * Ops::Chains, MultiplyLanes<Ops>, RemaindersOfLanes<Ops>,
                          DivideLanes<Ops, true, std::uint64_t>, nullptr};
    if constexpr (requires { &Ops::Slots; })
        steps.text = TextOfLanes<Ops>;
    return steps;
}

} // namespace
