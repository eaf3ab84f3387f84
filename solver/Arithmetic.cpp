/*
 * Ties each arithmetic to its name through one table, read in both directions, and asks the
 * processor which of them it can run. The choice of the fastest rests on that same check.
 */
#include "Arithmetic.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<Arithmetic, std::string_view>, 3> Names = {{
    {Arithmetic::Portable, "portable"},
    {Arithmetic::Avx2, "avx2"},
    {Arithmetic::Avx512, "avx512"},
}};

} // namespace

std::string_view ArithmeticName(Arithmetic arithmetic)
{
    for (const auto& [each, name] : Names) {
        if (each == arithmetic)
            return name;
    }
    return {};
}

// The match is exact, case included: "avx2" is found, "AVX2" gives nothing.
std::optional<Arithmetic> ArithmeticNamed(std::string_view name)
{
    for (const auto& [each, eachName] : Names) {
        if (eachName == name)
            return each;
    }
    return std::nullopt;
}

bool CanRun(Arithmetic arithmetic)
{
    // GCC's checks also ask the system whether it saves the wider registers.
    switch (arithmetic) {
    case Arithmetic::Avx512:
        // All three feature sets must be present; one missing rules this arithmetic out.
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
               && __builtin_cpu_supports("avx512bw");
    case Arithmetic::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case Arithmetic::Portable:
        break;
    }
    return true;
}

Arithmetic FastestArithmetic()
{
    // Widest first, so the first that runs wins; the portable one needs no check.
    for (const Arithmetic arithmetic : {Arithmetic::Avx512, Arithmetic::Avx2}) {
        if (CanRun(arithmetic))
            return arithmetic;
    }
    return Arithmetic::Portable;
}
