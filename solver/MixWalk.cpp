#include "MixWalk.h"

#include "BigInteger.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

// A hole count of a CSV row, in plain digits, and its comma.
char* PutCell(char* out, std::int64_t value)
{
    out = std::to_chars(out, out + 20, value).ptr;
    *out++ = ',';
    return out;
}

// Multiplies `count` by up1 up2 and divides it by down1 down2, exactly, multiplied first so
// that the divisions are exact; then writes the quotient at `out`. Factors whose product
// reaches MaxFactor go one at a time.
char* Step(DecimalCount& count, std::uint64_t up1, std::uint64_t up2, std::uint64_t down1, std::uint64_t down2,
           char* out, const DigitGroups& groups)
{
    if (up1 * up2 < DecimalCount::MaxFactor) {
        count.Multiply(up1 * up2);
    } else {
        count.Multiply(up1);
        count.Multiply(up2);
    }
    if (down1 * down2 < DecimalCount::MaxFactor)
        return count.DivideExactly(down1 * down2, out, &groups);
    count.DivideExactly(down1);
    return count.DivideExactly(down2, out, &groups);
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
    // The factors gathered into an unsigned long while their product fits, so that the
    // products take a third as many of GMP's steps over their growing limbs (at 100,000
    // holes, 0.07 ms against 0.33 ms for 580 steps); every factor below 2^32, for GMP's
    // unsigned long on Windows too.
    struct Product
    {
        BigInteger value;
        unsigned long gathered = 1;

        Product() { mpz_set_ui(value.get(), 1); }
        void Times(std::int64_t factor)
        {
            const auto f = static_cast<unsigned long>(factor);
            if (f != 0 && gathered > ULONG_MAX / f) {
                mpz_mul_ui(value.get(), value.get(), gathered);
                gathered = 1;
            }
            gathered *= f;
        }
        mpz_srcptr Whole()
        {
            mpz_mul_ui(value.get(), value.get(), gathered);
            gathered = 1;
            return value.get();
        }
    };
    Product up, down;
    for (std::int64_t C = H - A - B; steps-- > 0; ++A, B -= 2, ++C) {
        up.Times(B);
        up.Times(B - 1);
        down.Times(A + 1);
        down.Times(C + 1);
    }
    mpz_mul(count, count, up.Whole());
    mpz_divexact(count, count, down.Whole());
}

std::uint64_t MixLineBytes(std::int64_t A, std::int64_t B, std::int64_t C, std::uint64_t digits, bool csv,
                           const DigitGroups& groups)
{
    // The mix and the noun as the walk writes them; the count's digits in their groups.
    char text[MaxMixBytes];
    const char* end = csv ? PutCell(PutCell(PutCell(text, A), B), C)
                          : PutMix(text, static_cast<std::int32_t>(A), static_cast<std::int32_t>(B),
                                   static_cast<std::int32_t>(C));
    std::uint64_t bytes = static_cast<std::uint64_t>(end - text) + digits + 1;
    if (!csv) {
        const bool one = std::max({A, B, C}) == A + B + C; // only a course of one kind of hole counts 1
        bytes += (digits - 1) / 3 * groups.Separator().size() + static_cast<std::uint64_t>(PutNoun(text, one) - text);
    }
    return bytes;
}

bool WalkMixes(std::int32_t H, std::int64_t A, std::int64_t B, std::int64_t lines, DecimalCount& count, bool stepFirst,
               bool csv, const DigitGroups& groups, Output& output, const std::atomic<bool>* stop)
{
    std::int64_t C = H - A - B;
    for (std::int64_t line = 0;; ++line) {
        if (line > 0) {
            ++A;
            B -= 2;
            ++C;
        }
        char* out = output.Room(MaxMixBytes);
        if (!out)
            return false;
        if (csv)
            out = PutCell(PutCell(PutCell(out, A), B), C);
        else
            out = PutMix(out, static_cast<std::int32_t>(A), static_cast<std::int32_t>(B), static_cast<std::int32_t>(C));
        output.Done(out);

        // A factor below MaxFactor adds at most two limbs, 18 digits; then the noun and the
        // line's end.
        out = output.Room(groups.Bytes(count.Digits() + 18) + MaxNounBytes + 1);
        if (!out)
            return false;
        // From the mix (A - 1, B + 2, C - 1) up to (A, B, C) the count changes by
        // (B + 2)(B + 1) / (A C): H! / (A! B! C!) against H! / ((A - 1)! (B + 2)! (C - 1)!).
        const auto a = static_cast<std::uint64_t>(A);
        const auto b = static_cast<std::uint64_t>(B);
        const auto c = static_cast<std::uint64_t>(C);
        if (line > 0 || stepFirst)
            out = Step(count, b + 2, b + 1, a, c, out, groups);
        else
            out = count.Write(out, groups);
        if (!csv)
            out = PutNoun(out, count.IsOne());
        *out++ = '\n';
        output.Done(out);

        if (line + 1 == lines)
            return true;
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
    }
}
