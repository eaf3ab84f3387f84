#include "Courses.h"

#include <array>
#include <charconv>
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

// Writes a count of holes in decimal, right-aligned in at least three columns ("%3d").
void AppendPadded(std::string& out, std::int32_t value)
{
    std::array<char, std::numeric_limits<std::int32_t>::digits10 + 2> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits.data());
    if (length < 3)
        out.append(3 - length, ' ');
    out.append(digits.data(), length);
}

// GroupedCount, appended to `out`.
void AppendGrouped(std::string& out, std::int64_t count, std::string_view sep)
{
    std::array<char, std::numeric_limits<std::int64_t>::digits10 + 2> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), count).ptr;
    const std::size_t sign = count < 0 ? 1 : 0;
    const std::size_t length = static_cast<std::size_t>(end - digits.data()) - sign;
    out.append(digits.data(), sign);
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            out += sep;
        out += digits[sign + i];
    }
}

} // namespace

std::string GroupedCount(std::int64_t count, std::string_view thousandsSep)
{
    std::string out;
    AppendGrouped(out, count, thousandsSep);
    return out;
}

bool FindCourses(std::int32_t H, std::int32_t P, const CourseLineSink& deliver,
                 std::string_view thousandsSep)
{
    if (H > MaxExactHoles)
        return false;

    std::string line;
    line.reserve(96);
    // A negative H runs no rounds. Otherwise every pair is tested, although 3A + 4B + 5C
    // equals 5H - 2A - B, so at most one B per A can match.
    for (std::int32_t A = 0; A <= H; ++A) {
        for (std::int32_t B = 0; B <= H - A; ++B) {
            const std::int32_t C = H - A - B;
            if (3 * A + 4 * B + 5 * C != P)
                continue;
            // Ways to place the A par 3s among all holes, times the ways to place the B
            // par 4s among those left; the rest are par 5s. At most 20! / (7! 7! 6!),
            // far inside 64 bits.
            const std::int64_t arrangements = Combinations(A, H) * Combinations(B, H - A);

            line.clear();
            AppendPadded(line, A);
            line += " par three, ";
            AppendPadded(line, B);
            line += " par four, ";
            AppendPadded(line, C);
            line += " par five, (with ";
            AppendGrouped(line, arrangements, thousandsSep);
            line += arrangements == 1 ? " arrangement)" : " arrangements)";
            deliver(line);
        }
    }
    return true;
}

CourseCount CountCourses(std::int32_t H, std::int32_t P)
{
    CourseCount found;
    if (H > MaxExactHoles)
        return found;
    for (std::int32_t A = 0; A <= H; ++A) {
        // With C = H - A - B, 3A + 4B + 5C = P leaves one B for each A: 5H - P - 2A, in
        // 64 bits since P may be any 32-bit number.
        const std::int64_t B = std::int64_t{5} * H - P - 2 * A;
        if (B < 0 || B > H - A)
            continue;
        ++found.mixes;
        found.arrangements += Combinations(A, H) * Combinations(static_cast<std::int32_t>(B), H - A);
    }
    return found;
}
