#include "CommandLine.h"

#include "LargeStack.h"
#include "Machine.h"
#include "Output.h"
#include "Summary.h"

#include <gmp.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr int Failed = 1;
constexpr int BadArguments = 2;

// clang-format off
constexpr std::string_view Version =
    "vorlands " VORLANDS_VERSION "\n"
    "Copyright (C) " VORLANDS_YEAR " " VORLANDS_AUTHORS "\n"
    "License MIT: <https://opensource.org/license/mit>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";
// clang-format on

// One line on standard error; nothing more can be done if even that fails.
void Complain(const std::string& line)
{
    std::fprintf(stderr, "vorlands: %s\n", line.c_str());
}

// Held while a piece of the output is written, so that it goes out whole.
std::recursive_mutex& Writing()
{
    static std::recursive_mutex writing;
    return writing;
}

// The work's text to standard output, each piece whole, from whichever thread writes it;
// `error` keeps the errno of the first write that failed, which only that thread's errno
// knows.
CourseTextSink WritingWholly(int& error)
{
    return [&error](std::string_view text) {
        const std::lock_guard lock(Writing());
        if (WriteStandardOutput(text))
            return true;
        if (error == 0)
            error = errno != 0 ? errno : EIO; // a console's failure leaves errno alone
        return false;
    };
}

// Standard output where the threads put their parts of a course at once (a file, the null
// device): where the course's text begins, and how much of it from there is whole, for a
// run cut short to cut the output back to, memory running out included.
struct Placing
{
    std::uint64_t base = 0;
    std::atomic<std::uint64_t> clean{0};
    std::atomic<bool> begun{false}; // the course's text goes there
    std::shared_mutex writes;       // each write holds it shared, the end whole
};

// Once for the process, as the writing lock is: the end that memory running out makes
// must find it.
Placing& Placed()
{
    static Placing placing;
    return placing;
}

// The course's text to standard output at its places, from several threads at once.
PlacedSink PlacingWholly(int& error)
{
    Placing& placing = Placed();
    return {[&error, &placing](std::uint64_t at, std::string_view text) {
                int why = 0;
                {
                    const std::shared_lock lock(placing.writes);
                    if (WriteStandardOutputAt(placing.base + at, text))
                        return true;
                    why = errno != 0 ? errno : EIO;
                }
                // Not while the write's lock is held: the end that memory running out makes
                // takes the writing lock, then that one.
                const std::lock_guard keep(Writing());
                if (error == 0)
                    error = why;
                return false;
            },
            [&placing](std::uint64_t bytes) {
                placing.clean = bytes;
                placing.begun = true;
            }};
}

// Standard output goes on after the whole part of the placed text; where the run was cut
// short, a file ends there too, a clean prefix as for a full disk.
void EndPlacing(bool whole)
{
    Placing& placing = Placed();
    if (!placing.begun.exchange(false))
        return;
    const std::lock_guard lock(placing.writes);
    EndStandardOutputAt(placing.base + placing.clean, !whole);
}

// Memory that runs out ends the run in one line, exit 1, after what was written so far:
// the pieces handed to standard output are whole lines, so the output stays a clean
// prefix, as for a full disk. GMP's allocations end the same way, since GMP cannot go on
// after one fails (it would print its own message and abort).
[[noreturn]] void OutOfMemory()
{
    // Once, whichever of the threads ran out first: the others wait for the end it makes.
    static std::atomic_flag ending;
    if (ending.test_and_set())
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    // Not in the middle of a piece that another thread is writing.
    const std::lock_guard lock(Writing());
    Placing& placing = Placed();
    const std::lock_guard placed(placing.writes);
    if (placing.begun)
        EndStandardOutputAt(placing.base + placing.clean, true);
    FlushStandardOutput();
    Complain("out of memory");
    std::fflush(stderr);
    std::_Exit(Failed);
}

void* GmpAllocate(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (!block)
        OutOfMemory();
    return block;
}

void* GmpReallocate(void* block, std::size_t, std::size_t bytes)
{
    void* moved = std::realloc(block, bytes);
    if (!moved)
        OutOfMemory();
    return moved;
}

void GmpFree(void* block, std::size_t)
{
    std::free(block);
}

// The summary's halves at once, each on a large stack: memory that runs out on the other
// thread ends the run as it does anywhere.
void RunTogetherOnLargeStacks(const std::function<void()>& first, const std::function<void()>& second)
{
    RunBothOnLargeStacks(first, [&] {
        try {
            second();
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        }
    });
}

// Everything written so far, flushed: 0, or 1 with the reason, that of `writeError` where
// a write failed on another thread.
int Finished(int writeError = 0)
{
    std::string why = FlushStandardOutput();
    if (writeError != 0)
        why = std::strerror(writeError);
    if (!why.empty()) {
        Complain("cannot write to standard output: " + why);
        return Failed;
    }
    return EXIT_SUCCESS;
}

int Threads(const Invocation& invocation)
{
    return invocation.threads > 0 ? invocation.threads : AvailableCores();
}

// The threads a course's lines are walked on: no more than the processors, where walkers
// would only take turns, each paying for the starts of runs cut shorter for it (at 100,000
// holes, 64 threads on 13 cores took 0.57 s, against 0.16 s for 13).
int Walkers(const Invocation& invocation)
{
    const int cores = AvailableCores();
    return invocation.threads > 0 ? std::min(invocation.threads, cores) : cores;
}

// The most the threads may hold of a course's text, of the `room` the system leaves the
// process: half, so that the rest of the walk (each thread's own line and counts, GMP's
// conversions) and whatever else shares the limit still fit.
std::size_t TextRoom(std::size_t room)
{
    return room / 2;
}

// The course's lines to `write` or, where standard output takes them at their places and
// several threads share the course, there (`error` as for `write`).
bool StreamLines(const Invocation& invocation, std::string_view thousandsSep, const CourseTextSink& write, int& error,
                 std::size_t room)
{
    StreamOptions options{Walkers(invocation), RunAllOnLargeStacks, StandardOutputIsPipe(),
                          invocation.arithmetic.value_or(FastestArithmetic()), TextRoom(room)};
    const std::optional<std::uint64_t> place = options.threads > 1 ? StandardOutputPlace() : std::nullopt;
    if (place) {
        Placed().base = *place;
        options.placed = PlacingWholly(error);
    }
    bool whole = false;
    try {
        whole = StreamCourses(invocation.holes, invocation.par, invocation.format, thousandsSep, write, options);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    } catch (...) {
        EndPlacing(false);
        throw;
    }
    EndPlacing(whole);
    return whole;
}

bool NoMixFits(const Invocation& invocation)
{
    return MixesOf(invocation.holes, invocation.par).count == 0;
}

// The totals of the course asked for: the window's summary, or a row for spreadsheets.
std::string Summary(const Invocation& invocation, std::string_view thousandsSep, std::size_t room)
{
    const CourseTotals totals = TotalCourses(invocation.holes, invocation.par, Threads(invocation),
                                             RunTogetherOnLargeStacks, room);
    if (invocation.format == CourseFormat::Csv)
        return "holes,par,mixes,arrangements\n" + std::to_string(invocation.holes) + ','
               + std::to_string(invocation.par) + ',' + std::to_string(totals.mixes) + ',' + totals.arrangements + '\n';
    return CourseSummary(invocation.holes, invocation.par, totals.mixes, totals.arrangements, thousandsSep, " ") + '\n';
}

} // namespace

int RunCommandLine(const Invocation& invocation, std::string_view thousandsSep)
{
    ConnectStandardStreams();
    if (invocation.action == Invocation::Action::Refuse || invocation.action == Invocation::Action::OpenWindow) {
        Complain(invocation.problem.empty() ? std::string("nothing to do")
                                            : invocation.problem + " (see vorlands --help)");
        return BadArguments;
    }
    if (invocation.arithmetic && !CanRun(*invocation.arithmetic)) {
        Complain("this processor does not run the " + std::string(ArithmeticName(*invocation.arithmetic))
                 + " arithmetic");
        return BadArguments;
    }
    if (!StandardOutputIsOpen()) {
        Complain("cannot write to standard output: it is closed");
        return Failed;
    }
    switch (invocation.action) {
    case Invocation::Action::PrintHelp:
        WriteStandardOutput(HelpText());
        break;
    case Invocation::Action::PrintVersion:
        WriteStandardOutput(Version);
        break;
    default:
        mp_set_memory_functions(GmpAllocate, GmpReallocate, GmpFree);
        int status = Failed;
        int writeError = 0;
        const CourseTextSink write = WritingWholly(writeError);
        const std::size_t room = MemoryRoom();
        RunOnLargeStack([&] {
            try {
                if (invocation.summary) {
                    write(Summary(invocation, thousandsSep, room));
                } else if (StreamLines(invocation, thousandsSep, write, writeError, room) && NoMixFits(invocation)) {
                    // No line at all is the answer; a person at a terminal is told why in one line.
                    Complain(CourseSummary(invocation.holes, invocation.par, 0, "0", thousandsSep, " "));
                }
            } catch (const std::bad_alloc&) {
                OutOfMemory();
            } catch (const std::logic_error& fault) {
                Complain(std::string("internal error: ") + fault.what());
                return;
            }
            status = Finished(writeError);
        });
        return status;
    }
    return Finished();
}
