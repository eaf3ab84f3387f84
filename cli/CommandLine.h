#pragma once

#include "Arguments.h"

#include <string_view>

// Carries out a command-line invocation (anything but OpenWindow): the result lines
// (streamed, with exact counts and `thousandsSep` between digit groups) or the CSV rows,
// the help or the version go to standard output, a refusal to standard error. Standard
// output must still be the descriptor the program started with. Returns the exit status:
// 0 when it was all written, 1 when standard output is closed or could not take it (with
// one line on standard error), 2 for a refused command line.
int RunCommandLine(const Invocation& invocation, std::string_view thousandsSep);
