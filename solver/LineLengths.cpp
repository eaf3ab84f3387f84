#include "LineLengths.h"

#include "BigInteger.h"
#include "MixWalk.h"

#include <cmath>

namespace {

// Mixes between logarithms made afresh: each step adds its rounding, a few units in the
// last place of a double's logarithm of a factor below 2^62 (some 1e-14), and 64 of them
// stay far inside the tolerance.
constexpr int StepsPerAnchor = 64;

long double LogFactorial(std::int64_t n)
{
    return std::lgamma(static_cast<long double>(n) + 1);
}

} // namespace

std::uint64_t CountDigits(std::int64_t H, std::int64_t A, std::int64_t B)
{
    BigInteger count;
    Multinomial(count.get(), H, A, B);
    // GMP's count of digits is exact or one too many.
    const std::size_t digits = mpz_sizeinbase(count.get(), 10);
    if (digits == 1)
        return 1;
    BigInteger power;
    mpz_ui_pow_ui(power.get(), 10, digits - 1);
    return mpz_cmp(count.get(), power.get()) < 0 ? digits - 1 : digits;
}

LineLengths::LineLengths(std::int64_t H, const Mixes& mixes, std::int64_t first, bool csv, const DigitGroups& groups)
    : H_(H)
    , logH_(LogFactorial(H))
    , csv_(csv)
    , groups_(groups)
    , A_(mixes.A0 + first)
    , B_(mixes.B0 - 2 * first)
    , C_(mixes.C0 + first)
{
    // lgammal is good to a few units in the last place of its 64-bit mantissa, some 1e-19
    // of lgamma(H + 1), the largest of the four; the tolerance is thousands of times that
    // and tens of times the steps' rounding, yet at 100,000 holes it sends one mix in some
    // 20,000 courses to GMP.
    tolerance_ = 1e-11L + 4e-16L * logH_;
    Anchor();
}

void LineLengths::Anchor()
{
    log_ = logH_ - LogFactorial(A_) - LogFactorial(B_) - LogFactorial(C_);
    steps_ = 0;
}

std::uint64_t LineLengths::Next()
{
    const long double decimal = log_ / std::log(10.0L);
    const long double whole = std::floor(decimal);
    const long double fraction = decimal - whole;
    const std::uint64_t digits = fraction < tolerance_ || fraction > 1 - tolerance_
                                     ? CountDigits(H_, A_, B_)
                                     : static_cast<std::uint64_t>(whole) + 1;
    const std::uint64_t bytes = MixLineBytes(A_, B_, C_, digits, csv_, groups_);
    if (B_ >= 2) {
        // From (A, B, C) up to (A + 1, B - 2, C + 1) the count changes by B (B - 1) / ((A + 1) (C + 1)),
        // its logarithm in double: logl took a third of the time.
        const double up = static_cast<double>(B_) * static_cast<double>(B_ - 1);
        const double down = static_cast<double>(A_ + 1) * static_cast<double>(C_ + 1);
        ++A_;
        B_ -= 2;
        ++C_;
        if (++steps_ == StepsPerAnchor)
            Anchor();
        else
            log_ += std::log(up / down);
    }
    return bytes;
}
