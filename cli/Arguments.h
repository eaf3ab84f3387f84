#pragma once

#include "StreamedCourses.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The largest course the command line takes.
inline constexpr std::int32_t MaxHoles = 1'000'000;
inline constexpr std::int32_t MaxPar = 5'000'000;
inline constexpr std::int32_t MaxThreads = 256;

// What the program's arguments ask for.
struct Invocation
{
    enum class Action { OpenWindow, PrintLines, PrintHelp, PrintVersion, Refuse };

    Action action = Action::OpenWindow;
    std::int32_t holes = 0; // PrintLines: the course asked for, and in what form
    std::int32_t par = 0;
    CourseFormat format = CourseFormat::Lines;
    bool summary = false;                 // the totals instead of the lines
    std::int32_t threads = 0;             // the threads the work is shared among: 0 for as many as cores
    std::optional<Arithmetic> arithmetic; // forced, for tests and benchmarks: else the fastest
    std::string problem;                  // Refuse: what is wrong, one line of printable ASCII
};

// Reads the arguments that follow the program's name; a pure function of them.
// None at all, or only Qt's own window options (-style S, -platform P, -display D,
// -session ID, -reverse and the rest that Qt documents, with one or two dashes): the
// window, and Qt takes those options itself. Any of the program's own options (--holes H
// from 1 to MaxHoles and --par P from 1 to MaxPar together, each number an optional sign
// and ASCII digits only, with --format lines or csv and --threads N from 1 to MaxThreads
// if wanted, and --arithmetic NAME, which help does not show, to force one of the counts'
// arithmetics; --help or --version alone): the command line, where every argument must be
// one of those. Anything else is refused, with the offending argument quoted safely
// (escaped, and cut to a readable length).
Invocation ParseArguments(std::span<const std::string_view> arguments);

// What --help prints: the usage, the options and their limits.
std::string HelpText();
