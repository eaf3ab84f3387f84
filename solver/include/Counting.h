#pragma once

#include <cstdint>

// Ordered selections of R items out of N: N * (N - 1) * ... * (N - R + 1), and 1 when
// R is 0 (for every N). Exact for 0 <= R <= N whenever that product fits in 64 bits,
// which it always does for N <= 20. Gives 0 when R is negative or above N (there is no
// such selection) and -1 when the product would overflow: no count is ever negative.
std::int64_t Permutations(std::int32_t R, std::int32_t N);

// Unordered selections, the binomial coefficient of N over R: Permutations(R, N) formed
// in full, then divided by 2, 3, ..., R. Same range and results outside it as
// Permutations: 1 when R is 0, 0 when R < 0 or R > N, -1 when the product overflows.
std::int64_t Combinations(std::int32_t R, std::int32_t N);
