#include "SegmentLoops.h"

namespace {

__extension__ using UInt128 = unsigned __int128;

// Each quotient from the dividend times floor((2^64 - 1) / k): at most one too small for
// any dividend below 2^64, so one comparison corrects it, with no division instruction.
struct PortableOps
{
    using Vector = std::uint64_t;
    static constexpr std::size_t Width = 1;
    static constexpr std::size_t Chains = 8;

    struct Constants
    {
        std::uint64_t m, k, reciprocal;
    };
    static Constants Make(std::uint32_t m, std::uint32_t k) { return {m, k, ~std::uint64_t{0} / k}; }

    static Vector Zero() { return 0; }
    static Vector Load(const std::uint64_t* at) { return *at; }
    static void Store(std::uint64_t* at, Vector value) { *at = value; }

    static void Step(Vector a, Vector b, const Constants& c, Vector& quotient, Vector& remainder)
    {
        const std::uint64_t dividend = a * c.m + b;
        std::uint64_t q = static_cast<std::uint64_t>((static_cast<UInt128>(dividend) * c.reciprocal) >> 64);
        std::uint64_t r = dividend - q * c.k;
        if (r >= c.k) {
            ++q;
            r -= c.k;
        }
        quotient = q;
        remainder = r;
    }
};

} // namespace

const SegmentSteps PortableSteps = StepsOf<PortableOps>();
