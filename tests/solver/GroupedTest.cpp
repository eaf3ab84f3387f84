/*
 * Checks Grouped both on a string of digits and on signed 64-bit values. The digit strings come
 * from a table run through one parameterised test, the values from direct calls that cover the
 * sign and both ends of the range.
 */
#include "Grouped.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// Each row is written out by hand, group by group, rather than worked out again.
struct Digits
{
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    std::string_view digits;
    std::string_view separator;
    std::string_view grouped;
};

using GroupedDigits = testing::TestWithParam<Digits>;

TEST_P(GroupedDigits, GroupsOfThreeFromTheRight)
{
    EXPECT_EQ(Grouped(GetParam().digits, GetParam().separator), GetParam().grouped);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GroupedDigits, testing::Values(
    Digits{"Empty", "", ",", ""},
    Digits{"OneDigit", "7", ",", "7"},
    Digits{"OneGroup", "153", ",", "153"},
    Digits{"FourDigits", "1000", ",", "1,000"},
    Digits{"FiveDigits", "92500", ",", "92,500"},
    Digits{"SixDigits", "102500", ",", "102,500"},
    Digits{"SevenDigits", "1000000", ",", "1,000,000"},
    Digits{"Championship", "44152809", ",", "44,152,809"},
    Digits{"FullStops", "1234567", ".", "1.234.567"},
    Digits{"NarrowSpaces", "5000000", "\u202f", "5\u202f000\u202f000"},
    Digits{"NoSeparator", "1234567", "", "1234567"}),
    [](const testing::TestParamInfo<Digits>& info) { return std::string(info.param.name); });
// clang-format on

TEST(GroupedValue, KeepsTheSignInFront)
{
    EXPECT_EQ(Grouped(std::int64_t{0}, ","), "0");
    EXPECT_EQ(Grouped(std::int64_t{999}, ","), "999");
    EXPECT_EQ(Grouped(std::int64_t{-999}, ","), "-999");
    EXPECT_EQ(Grouped(std::int64_t{-1000}, ","), "-1,000");
    // Seven characters but six digits: counting the sign as a digit would give "-.123.456".
    EXPECT_EQ(Grouped(std::int64_t{-123456}, "."), "-123.456");
    EXPECT_EQ(Grouped(std::numeric_limits<std::int64_t>::max(), ","), "9,223,372,036,854,775,807");
    // The magnitude, 2^63, is one more than the largest int64_t, so negating this value as signed
    // would overflow.
    EXPECT_EQ(Grouped(std::numeric_limits<std::int64_t>::min(), ","), "-9,223,372,036,854,775,808");
}

} // namespace
