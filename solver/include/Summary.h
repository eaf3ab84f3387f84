#pragma once

#include "Course.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Runs `first` and `second` at once, each to its end, and returns when both have ended;
// it may run them one after the other where it cannot start a thread.
using RunTogether = std::function<void(const std::function<void()>& first, const std::function<void()>& second)>;

// The totals for any H and P, exact however many digits they have: the sum is the
// coefficient of x^P in (x^3 + x^4 + x^5)^H. Zero mixes when H is negative or P lies
// outside [3H, 5H]. Fast at any size: the sum is split into halves whose products are
// made with GMP's fast multiplication, rather than stepped term by term; with `threads`
// above 1 and `together`, the halves of a large sum are made at once, on up to `threads`
// threads, and on fewer where they would take more than `memory` bytes (each thread holds
// halves of its own: at 1,000,000 holes 23 MB on one thread, 52 MB on four). The result is
// the same whatever the threads.
CourseTotals TotalCourses(std::int32_t H, std::int32_t P, int threads = 1, const RunTogether& together = nullptr,
                          std::size_t memory = SIZE_MAX);

// The sentence that says what a search found, as the window's summary says it:
//   "18 holes, par 72: 10 mixes,<break>44,152,809 arrangements."
//   "18 holes, par 100: no mix fits;<break>18 holes make par 54 to 90."
// with "hole", "mix" and "arrangement" for one, every number grouped with `thousandsSep`,
// and `lineBreak` where the window breaks the line. `arrangements` is in plain digits.
std::string CourseSummary(std::int64_t H, std::int64_t P, std::int64_t mixes, std::string_view arrangements,
                          std::string_view thousandsSep, std::string_view lineBreak);
