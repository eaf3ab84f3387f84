#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The largest number of holes whose counts the search still forms exactly:
// its falling products reach 20!, and 21! no longer fits in 64 bits.
inline constexpr std::int32_t MaxExactHoles = 20;

// Ordered selections of R items out of N: N * (N - 1) * ... * (N - R + 1), and 1 when
// R is 0 (for every N). Exact for 0 <= R <= N whenever that product fits in 64 bits,
// which it always does for N <= 20. Gives 0 when R is negative or above N (there is no
// such selection) and -1 when the product would overflow: no count is ever negative.
std::int64_t Permutations(std::int32_t R, std::int32_t N);

// Unordered selections, the binomial coefficient of N over R: Permutations(R, N) formed
// in full, then divided by 2, 3, ..., R. Same range and results outside it as
// Permutations: 1 when R is 0, 0 when R < 0 or R > N, -1 when the product overflows.
std::int64_t Combinations(std::int32_t R, std::int32_t N);

// A count in decimal with `thousandsSep` between groups of three digits counted from the
// right ("17,153,136").
std::string GroupedCount(std::uint64_t count, std::string_view thousandsSep = ",");

// Called with each result line; the view is valid only during the call.
using CourseLineSink = std::function<void(std::string_view line)>;

// Finds every mix of A par-3, B par-4 and C par-5 holes with A + B + C = H and
// 3A + 4B + 5C = P, in order of A and then B ascending, and hands each one to `deliver`
// the moment it is made, as the UTF-8 line
//   "%3d par three, %3d par four, %3d par five, (with %1.0n %s)"
// filled with A, B, C, the number of arrangements over the numbered holes (with
// `thousandsSep` between groups of three digits) and "arrangement" or "arrangements".
// Any P is accepted; when no mix fits (P outside [3H, 5H], or H negative) nothing is
// delivered. Returns true when the search ran, false without delivering anything when H
// is above MaxExactHoles, where the counts can no longer be formed exactly.
bool FindCourses(std::int32_t H, std::int32_t P, const CourseLineSink& deliver,
                 std::string_view thousandsSep = ",");

// What a search finds, counted: the mixes that fit and their arrangements summed.
struct CourseCount
{
    std::int32_t mixes = 0;
    std::int64_t arrangements = 0;
};

// The mixes that FindCourses(H, P) delivers and the sum of their arrangements, without
// making the lines. Zero and zero when no mix fits, and for H above MaxExactHoles.
CourseCount CountCourses(std::int32_t H, std::int32_t P);

// What StreamCourses writes: the result lines, or a table for spreadsheets.
enum class CourseFormat { Lines, Csv };

// Called with the next piece of the output, of any size, the view valid only during the
// call; returns false to stop the search (when the output cannot be written, say).
using CourseTextSink = std::function<bool(std::string_view text)>;

// Every mix that FindCourses(H, P) would find, for any H and P, in the same order, with
// exact counts of any length. As Lines, each is FindCourses's line followed by "\n" (for
// H up to MaxExactHoles byte for byte the same); as Csv, the header
// "par3,par4,par5,arrangements" comes first, then a row "A,B,C,count" per mix with the
// count in plain digits. No mix when H is negative or P lies outside [3H, 5H]. Only the
// mixes that fit are visited, each count is stepped from the one before, and the text
// goes to `write` in pieces of about a megabyte, so memory stays near the size of one
// line. Returns false when `write` stopped it.
bool StreamCourses(std::int32_t H, std::int32_t P, CourseFormat format, std::string_view thousandsSep,
                   const CourseTextSink& write);
