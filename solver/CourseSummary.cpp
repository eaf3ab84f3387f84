/*
 * Builds the summary of a course in two parts around the caller's line break: holes and par, then
 * the counts of mixes and arrangements or, when no mix fits, the range of pars those holes can
 * make.
 */
#include "Summary.h"

#include "Course.h"
#include "Grouped.h"

#include <string>

namespace {

// The caller decides `one` from the ungrouped value, because `count` is already text here.
std::string Counted(std::string count, bool one, std::string_view noun, std::string_view plural)
{
    return count + ' ' + std::string(one ? noun : plural);
}

} // namespace

std::string CourseSummary(std::int64_t H, std::int64_t P, std::int64_t mixes, std::string_view arrangements,
                          std::string_view thousandsSep, std::string_view lineBreak)
{
    const auto number = [&](std::int64_t value) { return Grouped(value, thousandsSep); };
    const std::string course = Counted(number(H), H == 1, "hole", "holes");
    std::string said = course + ", par " + number(P) + ": ";
    if (mixes == 0) {
        said += "no mix fits;";
        said += lineBreak;
        return said + course + (H == 1 ? " makes" : " make") + " par " + number(LowestPar(H)) + " to "
               + number(HighestPar(H)) + ".";
    }
    said += Counted(number(mixes), mixes == 1, "mix", "mixes") + ",";
    said += lineBreak;
    // This count arrives as digits, so the singular is chosen by comparing text.
    return said + Counted(Grouped(arrangements, thousandsSep), arrangements == "1", "arrangement", "arrangements")
           + ".";
}
