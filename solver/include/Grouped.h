#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A number as people read it: its digits in groups of three from the right, `separator`
// between the groups ("17153136" with "," is "17,153,136"; with "", the digits alone).
// `digits` is a run of decimal digits without a sign; a negative value keeps its "-" in
// front of the groups.
std::string Grouped(std::string_view digits, std::string_view separator);
std::string Grouped(std::int64_t value, std::string_view separator);
