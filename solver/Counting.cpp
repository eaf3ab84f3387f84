#include "Counting.h"

#include <limits>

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
