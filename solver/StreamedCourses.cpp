#include "StreamedCourses.h"

#include "Course.h"
#include "MixWalk.h"
#include "SharedWalk.h"

bool StreamCourses(std::int32_t H, std::int32_t P, CourseFormat format, std::string_view thousandsSep,
                   const CourseTextSink& write, int threads, const RunAll& runAll)
{
    const bool csv = format == CourseFormat::Csv;
    const DigitGroups groups(csv ? std::string_view() : thousandsSep);
    if (threads > 1 && runAll && WorthSharing(H, P, groups, threads))
        return StreamTogether(H, P, csv, groups, write, threads, runAll);
    Output output(&write);
    if (csv && !output.Put(CsvHeader))
        return false;
    const Mixes mixes = MixesOf(H, P);
    if (mixes.count == 0)
        return output.Flush();
    BigInteger first;
    Multinomial(first.get(), H, mixes.A0, mixes.B0);
    if (!WalkMixes(H, mixes.A0, mixes.B0, mixes.count, Decimal(first.get()), csv, groups, output, nullptr))
        return false;
    return output.Flush();
}
