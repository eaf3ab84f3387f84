#include "MixWalk.h"

#include "BigInteger.h"

#include <charconv>
#include <string>

namespace {

// A hole count of a CSV row, in plain digits, and its comma.
char* PutCell(char* out, std::int64_t value)
{
    out = std::to_chars(out, out + 20, value).ptr;
    *out++ = ',';
    return out;
}

} // namespace

void Multinomial(mpz_ptr count, std::int64_t H, std::int64_t A, std::int64_t B)
{
    BigInteger factor;
    mpz_bin_uiui(count, static_cast<unsigned long>(H), static_cast<unsigned long>(A));
    mpz_bin_uiui(factor.get(), static_cast<unsigned long>(H - A), static_cast<unsigned long>(B));
    mpz_mul(count, count, factor.get());
}

void StepMixes(mpz_ptr count, std::int64_t H, std::int64_t A, std::int64_t B, std::int64_t steps)
{
    // Every factor below 2^32, for GMP's unsigned long on Windows too.
    BigInteger up, down;
    mpz_set_ui(up.get(), 1);
    mpz_set_ui(down.get(), 1);
    for (std::int64_t C = H - A - B; steps-- > 0; ++A, B -= 2, ++C) {
        mpz_mul_ui(up.get(), up.get(), static_cast<unsigned long>(B));
        mpz_mul_ui(up.get(), up.get(), static_cast<unsigned long>(B - 1));
        mpz_mul_ui(down.get(), down.get(), static_cast<unsigned long>(A + 1));
        mpz_mul_ui(down.get(), down.get(), static_cast<unsigned long>(C + 1));
    }
    mpz_mul(count, count, up.get());
    mpz_divexact(count, count, down.get());
}

bool WalkMixes(std::int32_t H, std::int64_t A, std::int64_t B, std::int64_t lines, std::string_view firstCount,
               bool csv, const DigitGroups& groups, Arithmetic arithmetic, Output& output,
               const std::atomic<bool>* stop)
{
    std::int64_t C = H - A - B;
    DecimalCount count(firstCount, arithmetic);
    for (std::int64_t line = 0;; ++line) {
        char* out = output.Room(MaxMixBytes);
        if (!out)
            return false;
        if (csv)
            out = PutCell(PutCell(PutCell(out, A), B), C);
        else
            out = PutMix(out, static_cast<std::int32_t>(A), static_cast<std::int32_t>(B), static_cast<std::int32_t>(C));
        output.Done(out);

        // From the mix before, (A - 1, B + 2, C - 1), to this one the count changes by
        // (B + 2)(B + 1) / (A C): H! / (A! B! C!) against H! / ((A - 1)! (B + 2)! (C - 1)!).
        // Multiplied first, so that both divisions are exact. A factor below MaxFactor adds
        // at most two limbs, 18 digits; then the noun and the line's end.
        out = output.Room(groups.Bytes(count.Digits() + 18) + MaxNounBytes + 1);
        if (!out)
            return false;
        if (line == 0) {
            out = count.Write(out, groups);
        } else {
            const auto up = static_cast<std::uint64_t>(B + 2);
            if (up * (up - 1) < DecimalCount::MaxFactor) {
                count.Multiply(up * (up - 1));
            } else {
                count.Multiply(up);
                count.Multiply(up - 1);
            }
            const auto a = static_cast<std::uint64_t>(A);
            const auto c = static_cast<std::uint64_t>(C);
            if (a * c < DecimalCount::MaxFactor) {
                out = count.DivideExactly(a * c, out, &groups);
            } else {
                count.DivideExactly(a);
                out = count.DivideExactly(c, out, &groups);
            }
        }
        if (!csv)
            out = PutNoun(out, count.IsOne());
        *out++ = '\n';
        output.Done(out);

        if (line + 1 == lines)
            return true;
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        ++A;
        B -= 2;
        ++C;
    }
}
