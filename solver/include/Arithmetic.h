#pragma once

#include <optional>
#include <string_view>

// The ways the any-size search can do its arithmetic on the counts. All write the same
// digits; the vector ones, where the processor has the instructions, run many segments of
// a count at once.
enum class Arithmetic { Portable, Avx2, Avx512 };

// Its name, as the command line takes it: "portable", "avx2" or "avx512".
std::string_view ArithmeticName(Arithmetic arithmetic);

// The arithmetic of that name, or none.
std::optional<Arithmetic> ArithmeticNamed(std::string_view name);

// Whether this processor and its system run it: Portable everywhere.
bool CanRun(Arithmetic arithmetic);

// The fastest that this processor runs.
Arithmetic FastestArithmetic();
