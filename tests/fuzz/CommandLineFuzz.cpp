// Arbitrary argument lists, split at NUL bytes, for the command line's parsing: it never
// crashes, a refusal is always one short line of printable ASCII whatever bytes came in,
// a course and its threads are always within their ranges, and the same list always parses alike. Then the
// command line runs what was parsed and has an output (the help, the version, and courses
// that some mix fits, up to a few thousand holes: lines, CSV or the summary, thrown away),
// and succeeds.
#include "CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // What the runs print goes nowhere; libFuzzer reports on standard error.
    Check(std::freopen("/dev/null", "w", stdout) != nullptr, "standard output to /dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    if (size == 0)
        arguments.clear();

    const Invocation got = ParseArguments(arguments);
    const Invocation again = ParseArguments(arguments);
    Check(got.action == again.action && got.problem == again.problem && got.holes == again.holes && got.par == again.par
              && got.format == again.format && got.threads == again.threads,
          "parsing is a function of the arguments");

    using Action = Invocation::Action;
    if (got.action == Action::Refuse) {
        Check(!got.problem.empty() && got.problem.size() <= 160, "a refusal is one short line");
        for (const char c : got.problem)
            Check(c >= 0x20 && c < 0x7f, "a refusal is printable ASCII");
    } else {
        Check(got.problem.empty(), "no problem unless refused");
    }
    if (got.action == Action::PrintLines)
        Check(got.holes >= 1 && got.holes <= 1'000'000 && got.par >= 1 && got.par <= 5'000'000 && got.threads >= 0
                  && got.threads <= 256,
              "a course in range, on threads in range");

    // A refusal and a course no mix fits only print their one line on standard error.
    const bool fits = std::int64_t{got.par} >= 3 * std::int64_t{got.holes} && got.par <= 5 * std::int64_t{got.holes};
    if (got.action == Action::Refuse || got.action == Action::OpenWindow
        || (got.action == Action::PrintLines && (!fits || got.holes > 3000)))
        return 0;
    Check(RunCommandLine(got, got.holes % 2 ? "." : "\xE2\x80\xAF") == 0, "the command line succeeds");
    return 0;
}
