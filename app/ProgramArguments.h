#pragma once

#include <string>
#include <vector>

// The arguments the program was started with, after its own name, as UTF-8: on Linux the
// bytes of argv as they came; on Windows the command line as Windows holds it, in UTF-16
// (argv has been through the ANSI code page there, which turns "１８" into "18" and "١٨"
// into "??"), with a lone surrogate as U+FFFD.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);
