#pragma once

#include "Arithmetic.h"

#include <cstddef>
#include <cstdint>

// A count's limbs (base 10^9) cut into SegmentLanes segments of equal length and held in
// rows: row j holds limb j of every segment, so that one step of a multiplication or a
// division runs over all the segments at once, as independent chains that the processor
// overlaps or runs in the lanes of its vector registers. The segments' joins (a carry
// going up, a remainder coming down) are left to the caller.
inline constexpr std::size_t SegmentLanes = 64;
// A row's length in memory, in limbs: a cache line more than the lanes take, so that the rows of one segment fall in different sets of the
// processor's caches (at 512 or 1024 bytes apart they would share a few, and evict each
// other before the next segment reads them again).
inline constexpr std::size_t RowStride = SegmentLanes + 8;
inline constexpr std::uint64_t SegmentBase = 1'000'000'000;

// How the text step lays out each limb's text in a slot of 16 bytes: byte k of the slot is
// byte control[k] of the limb's nine digits, or 0 where control[k] has its top bit set,
// ORed with pattern[k] (a separator's bytes). The text takes the slot's first `width`
// bytes.
struct SlotShape
{
    std::uint8_t control[16];
    std::uint8_t pattern[16];
    std::size_t width;
};

// One arithmetic's steps, each over lanes [0, lanes) of `rows` rows from `limbs`, with
// `lanes` a multiple of `block` and at most SegmentLanes; row j starts at limbs + j RowStride. Every limb is below SegmentBase
// and stays so; factors and divisors are from 1 to 2^32 - 1.
struct SegmentSteps
{
    std::size_t block;

    // Multiplies every segment by `factor`, leaving in carries[lane] what went out of its
    // top (below `factor`).
    void (*multiply)(std::uint64_t* limbs, std::size_t rows, std::size_t lanes, std::uint32_t factor,
                     std::uint64_t* carries);

    // Sets remainders[lane] to the segment's value modulo `divisor`.
    void (*remainders)(const std::uint64_t* limbs, std::size_t rows, std::size_t lanes, std::uint32_t divisor,
                       std::uint64_t* remainders);

    // Replaces every segment S by floor((r * 10^(9 rows) + S) / divisor), where r, below
    // `divisor`, is remainders[lane] on the way in; on the way out remainders[lane] is
    // what is left.
    void (*divide)(std::uint64_t* limbs, std::size_t rows, std::size_t lanes, std::uint32_t divisor,
                   std::uint64_t* remainders);

    // Writes the text of every limb below limb `top` (counted from the least significant,
    // limb i being row i % rows of lane i / rows) as `shape` lays it out, limb i at
    // out + (top - 1 - i) shape.width, in moves of 16 bytes, each segment from its top
    // row down and the segments from the top down, a register's lanes at a time: the
    // bytes past a limb's text are overwritten by the limb after it, except where a
    // segment's top row follows the one above it in the same register. Those limbs' slots are also left in
    // `tops` (16 bytes a lane) for the caller to write again. Null where the arithmetic
    // has no faster way than writing the limbs one by one.
    void (*text)(const std::uint64_t* limbs, std::size_t rows, std::size_t lanes, std::size_t top,
                 const SlotShape& shape, char* out, char* tops);
};

// Plain C++, for any processor.
extern const SegmentSteps PortableSteps;
// x86-64 with AVX2 and FMA, four segments to a register.
extern const SegmentSteps Avx2Steps;
// x86-64 with AVX-512 F, DQ and BW, eight segments to a register.
extern const SegmentSteps Avx512Steps;

// The steps of `arithmetic`, which the processor must run.
const SegmentSteps& SegmentStepsFor(Arithmetic arithmetic);
