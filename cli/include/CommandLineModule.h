#pragma once

#include "Arguments.h"

// What the program sees of the command line: a module of its own, loaded only when the
// arguments ask for the command line, with one function that the program finds by its
// name, CommandLineEntryPoint. The window's process so never maps what only the command
// line needs (GMP among it).
extern "C" {
// Carries out `*invocation` (anything but OpenWindow) as RunCommandLine does, with
// `thousandsSep` (UTF-8) between digit groups; returns its exit status.
int vorlands_run_command_line(const Invocation* invocation, const char* thousandsSep);
}

inline constexpr const char* CommandLineEntryPoint = "vorlands_run_command_line";
using CommandLineEntry = decltype(&vorlands_run_command_line);
