#pragma once

#include "StreamedCourses.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the program's arguments ask for.
struct Invocation
{
    enum class Action { OpenWindow, PrintLines, PrintHelp, PrintVersion, Refuse };

    Action action = Action::OpenWindow;
    std::int32_t holes = 0; // PrintLines: the course asked for, and in what form
    std::int32_t par = 0;
    CourseFormat format = CourseFormat::Lines;
    bool summary = false; // the totals instead of the lines
    std::string problem;  // Refuse: what is wrong, one line of printable ASCII
};

// Reads the arguments that follow the program's name; a pure function of them.
// None at all, or only Qt's own window options (-style S, -platform P, -display D,
// -session ID, -reverse and the rest that Qt documents, with one or two dashes): the
// window, and Qt takes those options itself. Any of the program's own options (--holes H
// from 1 to 1,000,000 and --par P from 1 to 5,000,000 together, each number an optional
// sign and ASCII digits only, with --format lines or csv if wanted; --help or --version
// alone): the command line, where every argument must be one of those. Anything else is refused, with the offending argument
// quoted safely (escaped, and cut to a readable length).
Invocation ParseArguments(std::span<const std::string_view> arguments);

// Carries out a command-line invocation (anything but OpenWindow): the result lines
// (streamed, with exact counts and `thousandsSep` between digit groups) or the CSV rows,
// the help or the version go to standard output, a refusal to standard error. Standard
// output must still be the descriptor the program started with. Returns the exit status:
// 0 when it was all written, 1 when standard output is closed or could not take it (with
// one line on standard error), 2 for a refused command line.
int RunCommandLine(const Invocation& invocation, std::string_view thousandsSep);
