#include "Courses.h"

#include "ResultLine.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// C(n, k) for every n up to MaxExactHoles, by Pascal's rule at compile time: the search's
// counts without a loop of multiplications and divisions for each mix.
constexpr auto Binomials = [] {
    std::array<std::array<std::int64_t, MaxExactHoles + 1>, MaxExactHoles + 1> table{};
    for (std::size_t n = 0; n <= MaxExactHoles; ++n) {
        table[n][0] = 1;
        for (std::size_t k = 1; k <= n; ++k)
            table[n][k] = table[n - 1][k - 1] + (k < n ? table[n - 1][k] : 0);
    }
    return table;
}();
static_assert(Binomials[20][10] == 184'756 && Binomials[19][6] == 27'132);

// Calls visit(A, B, C) for every mix of H holes, 0 <= H <= MaxExactHoles, with a total
// par of P, A ascending.
template <typename Visit>
void ForEachMix(std::int32_t H, std::int32_t P, Visit visit)
{
    const Mixes mixes = MixesOf(H, P);
    for (std::int64_t k = 0; k < mixes.count; ++k)
        visit(static_cast<std::int32_t>(mixes.A0 + k), static_cast<std::int32_t>(mixes.B0 - 2 * k),
              static_cast<std::int32_t>(mixes.C0 + k));
}

// The digits of a 64-bit count: 20 at most.
constexpr std::size_t MaxCountDigits = 20;
// A line on the stack takes a separator of up to 14 bytes (a locale's takes at most 3).
constexpr std::size_t StackSeparatorBytes = 14;
constexpr std::size_t StackLineBytes = MaxMixBytes + DigitGroups::BytesFor(MaxCountDigits, StackSeparatorBytes)
                                       + MaxNounBytes;

} // namespace

bool FindCourses(std::int32_t H, std::int32_t P, const CourseLineSink& deliver, std::string_view thousandsSep)
{
    if (H > MaxExactHoles)
        return false;
    // Nothing to set up for a course that no mix fits, as most the window can ask for.
    if (MixesOf(H, P).count == 0)
        return true;
    // One buffer for every line; on the stack unless the separator is unusually long.
    const DigitGroups groups(thousandsSep);
    const std::size_t lineBytes = MaxMixBytes + groups.Bytes(MaxCountDigits) + MaxNounBytes;
    std::array<char, StackLineBytes> local;
    std::string heap;
    char* line = local.data();
    if (lineBytes > local.size()) {
        heap.resize(lineBytes);
        line = heap.data();
    }
    ForEachMix(H, P, [&](std::int32_t A, std::int32_t B, std::int32_t C) {
        // Ways to place the A par 3s among all holes, times the ways to place the B par 4s
        // among those left; the rest are par 5s. At most 20! / (7! 7! 6!).
        const std::int64_t arrangements = Binomials[H][A] * Binomials[H - A][B];
        char* out = PutMix(line, A, B, C);
        out = groups.Put(out, static_cast<std::uint64_t>(arrangements));
        out = PutNoun(out, arrangements == 1);
        deliver(std::string_view(line, static_cast<std::size_t>(out - line)));
    });
    return true;
}

CourseTotals CountCourses(std::int32_t H, std::int32_t P)
{
    CourseTotals found;
    if (H < 0 || H > MaxExactHoles)
        return found;
    std::int64_t arrangements = 0;
    ForEachMix(H, P, [&](std::int32_t A, std::int32_t B, std::int32_t) {
        ++found.mixes;
        arrangements += Binomials[H][A] * Binomials[H - A][B];
    });
    found.arrangements = std::to_string(arrangements);
    return found;
}
