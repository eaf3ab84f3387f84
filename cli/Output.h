#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Standard output and standard error as the command line writes to them, one file for
// each system (OutputLinux.cpp, OutputWindows.cpp).

// Makes standard output and standard error ready, first of all: reachable where the system
// leaves them unconnected (a windowed program started from a console on Windows), and a
// file too large for the process's limit an error of the write, not a signal.
void ConnectStandardStreams();

// False when standard output is closed: then whatever the process opened next would take
// its place and receive the text.
bool StandardOutputIsOpen();

// True when standard output is a pipe, whose writes cost about as much as making the
// text: worth a thread of their own.
bool StandardOutputIsPipe();

// Writes `text`, UTF-8, to standard output whole, or returns false. A console shows it as
// the text it is; a file or a pipe gets its bytes, with the system's line ends.
bool WriteStandardOutput(std::string_view text);

// Flushes standard output: empty when everything went out, otherwise why not.
std::string FlushStandardOutput();

// Where standard output takes text at any place from several threads at once (a regular
// file not opened to append, or the null device), the byte it stands at now; otherwise
// nothing, and on Windows always nothing.
std::optional<std::uint64_t> StandardOutputPlace();

// Writes `text` whole at byte `at` of standard output, leaving where it stands alone, or
// returns false with errno set.
bool WriteStandardOutputAt(std::uint64_t at, std::string_view text);

// Standard output goes on from byte `at`; with `cut`, a file ends there.
void EndStandardOutputAt(std::uint64_t at, bool cut);
