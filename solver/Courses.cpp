#include "Courses.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

std::int64_t Permutations(std::int32_t R, std::int32_t N)
{
    if (R == 0)
        return 1;
    if (R < 0 || R > N)
        return 0;
    // Here 1 <= R <= N, so every factor N - k lies in [N - R + 1, N] and is at least 1.
    // Once R exceeds 21 the first 21 factors alone pass 21!, so the overflow check ends
    // the loop long before R rounds, whatever R is.
    std::int64_t value = N;
    for (std::int32_t k = 1; k < R; ++k) {
        const std::int64_t factor = N - k;
        if (value > std::numeric_limits<std::int64_t>::max() / factor)
            return -1;
        value *= factor;
    }
    return value;
}

std::int64_t Combinations(std::int32_t R, std::int32_t N)
{
    std::int64_t value = Permutations(R, N);
    // Nothing to divide for R below 2; 0 (R > N) and -1 (overflow) are final as they are.
    if (R < 2 || value <= 0)
        return value;
    // The product fitted, so R <= 20 and the loop is short. Each division is exact: after
    // dividing by 2 ... k the value is C(N, R) * R! / k!.
    for (std::int32_t k = 2; k <= R; ++k)
        value /= k;
    return value;
}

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
// par of P, A ascending. With C = H - A - B, 3A + 4B + 5C = P leaves B = 5H - P - 2A: one
// B for each A, and B >= 0 and C >= 0 hold A within [5H - P - H, (5H - P) / 2], which is
// empty unless 3H <= P <= 5H. In 64 bits, since P may be any 32-bit number.
template <typename Visit>
void ForEachMix(std::int32_t H, std::int32_t P, Visit visit)
{
    const std::int64_t spare = std::int64_t{5} * H - P; // B + 2A
    for (std::int64_t A = std::max<std::int64_t>(0, spare - H); 2 * A <= spare; ++A) {
        const std::int64_t B = spare - 2 * A;
        visit(static_cast<std::int32_t>(A), static_cast<std::int32_t>(B), static_cast<std::int32_t>(H - A - B));
    }
}

// Every number below 1000 as three characters: zero-padded for the groups of a count,
// space-padded for the hole counts ("%3d").
struct ThreeDigits
{
    std::array<char, 3000> zeros{};
    std::array<char, 3000> spaces{};
};
constexpr ThreeDigits Digits = [] {
    ThreeDigits table;
    for (std::size_t v = 0; v < 1000; ++v) {
        const char d[3] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                           static_cast<char>('0' + v % 10)};
        for (std::size_t i = 0; i < 3; ++i) {
            table.zeros[3 * v + i] = d[i];
            const bool leading = (i == 0 && v < 100) || (i == 1 && v < 10);
            table.spaces[3 * v + i] = leading ? ' ' : d[i];
        }
    }
    return table;
}();

// A hole count below 1000, right-aligned in three columns ("%3d").
char* PutPadded(char* out, std::int32_t value)
{
    std::memcpy(out, Digits.spaces.data() + 3 * value, 3);
    return out + 3;
}

// GroupedCount, written at `out`, which has room for 20 + 6 * sep.size() bytes.
char* PutGrouped(char* out, std::uint64_t count, std::string_view sep)
{
    std::array<std::uint64_t, 7> groups;
    std::size_t n = 0;
    do {
        groups[n++] = count % 1000;
        count /= 1000;
    } while (count != 0);
    // The first group without its leading zeros, every other one whole after a separator.
    const std::uint64_t top = groups[--n];
    const std::size_t skip = top >= 100 ? 0 : top >= 10 ? 1 : 2;
    std::memcpy(out, Digits.zeros.data() + 3 * top + skip, 3);
    out += 3 - skip;
    // Most separators are one byte, copied without a call.
    while (n > 0) {
        if (sep.size() == 1)
            *out++ = sep.front();
        else
            out = std::copy(sep.begin(), sep.end(), out);
        std::memcpy(out, Digits.zeros.data() + 3 * groups[--n], 3);
        out += 3;
    }
    return out;
}

// A literal, copied as one fixed-size block.
template <std::size_t Size>
char* PutText(char* out, const char (&text)[Size])
{
    std::memcpy(out, text, Size - 1);
    return out + Size - 1;
}

} // namespace

std::string GroupedCount(std::uint64_t count, std::string_view thousandsSep)
{
    std::string out(20 + 6 * thousandsSep.size(), '\0');
    out.resize(static_cast<std::size_t>(PutGrouped(out.data(), count, thousandsSep) - out.data()));
    return out;
}

bool FindCourses(std::int32_t H, std::int32_t P, const CourseLineSink& deliver,
                 std::string_view thousandsSep)
{
    if (H > MaxExactHoles)
        return false;
    if (H < 0)
        return true;
    // One buffer for every line: the fixed words, three hole counts, up to 19 digits and
    // six separators; on the stack unless the separator is unusually long.
    std::array<char, 192> local;
    std::string heap;
    char* line = local.data();
    if (96 + 6 * thousandsSep.size() > local.size()) {
        heap.resize(96 + 6 * thousandsSep.size());
        line = heap.data();
    }
    ForEachMix(H, P, [&](std::int32_t A, std::int32_t B, std::int32_t C) {
        // Ways to place the A par 3s among all holes, times the ways to place the B par 4s
        // among those left; the rest are par 5s. At most 20! / (7! 7! 6!).
        const std::int64_t arrangements = Binomials[H][A] * Binomials[H - A][B];
        char* out = line;
        out = PutPadded(out, A);
        out = PutText(out, " par three, ");
        out = PutPadded(out, B);
        out = PutText(out, " par four, ");
        out = PutPadded(out, C);
        out = PutText(out, " par five, (with ");
        out = PutGrouped(out, static_cast<std::uint64_t>(arrangements), thousandsSep);
        out = arrangements == 1 ? PutText(out, " arrangement)") : PutText(out, " arrangements)");
        deliver(std::string_view(line, static_cast<std::size_t>(out - line)));
    });
    return true;
}

CourseCount CountCourses(std::int32_t H, std::int32_t P)
{
    CourseCount found;
    if (H < 0 || H > MaxExactHoles)
        return found;
    ForEachMix(H, P, [&](std::int32_t A, std::int32_t B, std::int32_t) {
        ++found.mixes;
        found.arrangements += Binomials[H][A] * Binomials[H - A][B];
    });
    return found;
}
