#include "StreamedCourses.h"

#include "Course.h"
#include "MixWalk.h"
#include "PlacedWalk.h"
#include "SharedWalk.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {

// The whole course into `output`, flushed.
bool Walk(std::int32_t H, std::int32_t P, bool csv, const DigitGroups& groups, Arithmetic arithmetic, Output& output)
{
    if (csv && !output.Put(CsvHeader))
        return false;
    const Mixes mixes = MixesOf(H, P);
    if (mixes.count == 0)
        return output.Flush();
    BigInteger first;
    Multinomial(first.get(), H, mixes.A0, mixes.B0);
    DecimalCount count(Decimal(first.get()), arithmetic);
    if (!WalkMixes(H, mixes.A0, mixes.B0, mixes.count, count, false, csv, groups, output, nullptr))
        return false;
    return output.Flush();
}

} // namespace

bool StreamCourses(std::int32_t H, std::int32_t P, CourseFormat format, std::string_view thousandsSep,
                   const CourseTextSink& write, const StreamOptions& options)
{
    const RunAll& runAll = options.runAll;
    const bool csv = format == CourseFormat::Csv;
    const DigitGroups groups(csv ? std::string_view() : thousandsSep);
    ChunkSizes sizes;
    sizes.held = std::min(sizes.held, options.memory);
    if (options.threads > 1 && runAll && WorthSharing(H, P, groups, options.threads, options.arithmetic, sizes)) {
        if (options.placed.write)
            return PlaceTogether(H, P, csv, groups, options.placed, options.threads, runAll, options.arithmetic);
        return StreamTogether(H, P, csv, groups, write, options.threads, runAll, options.arithmetic, sizes,
                              options.writeAlongside);
    }
    if (options.writeAlongside && runAll && WorthAWriter(H, P, groups)) {
        // One thread makes the text, another writes it.
        Handoff handoff(write);
        bool done = false;
        std::exception_ptr failure;
        runAll(2, [&](int index) {
            if (index == 1)
                return handoff.Writer();
            try {
                Output output(nullptr, &handoff);
                done = Walk(H, P, csv, groups, options.arithmetic, output);
                done = handoff.Finish() && done; // also where the walk stopped before its end
            } catch (const std::bad_alloc&) {
                failure = std::current_exception();
                handoff.Finish();
            }
        });
        if (failure)
            std::rethrow_exception(failure);
        // Asked again once the writing thread has ended: the walk's Finish could return
        // while that thread still wrote the last piece, whose failure it would not see.
        return handoff.Finish() && done;
    }
    Output output(&write);
    return Walk(H, P, csv, groups, options.arithmetic, output);
}
