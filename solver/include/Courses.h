#pragma once

#include "Course.h"

#include <cstdint>
#include <functional>
#include <string_view>

// The largest number of holes whose counts the search still forms exactly:
// its falling products reach 20!, and 21! no longer fits in 64 bits.
inline constexpr std::int32_t MaxExactHoles = 20;

// Called with each result line; the view is valid only during the call.
using CourseLineSink = std::function<void(std::string_view line)>;

// Finds every mix of A par-3, B par-4 and C par-5 holes with A + B + C = H and
// 3A + 4B + 5C = P, in order of A and then B ascending, and hands each one to `deliver`
// the moment it is made, as the UTF-8 line
//   "  A par three,   B par four,   C par five, (with N arrangements)"
// with A, B and C right-aligned in three columns (more where they need them), N the
// number of arrangements over the numbered holes with `thousandsSep` between its groups of
// three digits, and "arrangement" when N is 1.
// Any P is accepted; when no mix fits (P outside [3H, 5H], or H negative) nothing is
// delivered. Returns true when the search ran, false without delivering anything when H
// is above MaxExactHoles, where the counts can no longer be formed exactly.
bool FindCourses(std::int32_t H, std::int32_t P, const CourseLineSink& deliver, std::string_view thousandsSep = ",");

// The mixes that FindCourses(H, P) delivers and the sum of their arrangements, without
// making the lines. Zero and "0" when no mix fits, and for H above MaxExactHoles.
CourseTotals CountCourses(std::int32_t H, std::int32_t P);
