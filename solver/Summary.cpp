#include "Summary.h"

#include "BigInteger.h"

#include <algorithm>
#include <bit>
#include <string>

namespace {

// Below this many terms a half costs less than the thread that would make it.
constexpr std::int64_t LeastTermsToShare = 4096;

// The mixes lie on a line (Course.h): the k-th has A = A0 + k, B = B0 - 2k and
// C = C0 + k, and its count H! / (A! B! C!) is the one before times p(k - 1) / q(k - 1), with
// p(j) = B(B - 1) and q(j) = (A + 1)(C + 1) at mix j. Binary splitting sums the terms
// t(k) = p(0) ... p(k - 1) / (q(0) ... q(k - 1)) over k in [a, b) as T / Q, with
// P = p(a) ... p(b - 1) and Q = q(a) ... q(b - 1): the halves [a, m) and [m, b) give
//   P = P1 P2,  Q = Q1 Q2,  T = T1 Q2 + P1 T2,
// so that the work is a few products of large numbers, which GMP makes fast. The whole
// sum's P is never used, nor is any right half's P below it: each is made only where needed.
// The two halves are independent, and so are the four products that join them: the top
// `levels` of the tree make theirs at once, for 2^levels threads.
struct Split
{
    std::int64_t A0, B0, C0;
    int levels = 0;
    const RunTogether* together = nullptr;

    void Sum(std::int64_t a, std::int64_t b, mpz_ptr P, mpz_ptr Q, mpz_ptr T, bool needP, int level = 0) const
    {
        if (b - a == 1) {
            const std::int64_t B = B0 - 2 * a;
            SetUnsigned64(P,
                          static_cast<std::uint64_t>(B) * static_cast<std::uint64_t>(std::max<std::int64_t>(B - 1, 0)));
            SetUnsigned64(Q, static_cast<std::uint64_t>(A0 + a + 1) * static_cast<std::uint64_t>(C0 + a + 1));
            mpz_set(T, Q);
            return;
        }
        const std::int64_t m = a + (b - a) / 2;
        BigInteger P2, Q2, T2;
        const auto left = [&] { Sum(a, m, P, Q, T, true, level + 1); };
        const auto right = [&] { Sum(m, b, P2.get(), Q2.get(), T2.get(), needP, level + 1); };
        if (level >= levels || b - a < LeastTermsToShare) {
            left();
            right();
            mpz_mul(T, T, Q2.get());
            mpz_addmul(T, P, T2.get());
            if (needP)
                mpz_mul(P, P, P2.get());
            mpz_mul(Q, Q, Q2.get());
            return;
        }
        (*together)(left, right);
        // Each product writes a number that none of the others reads.
        BigInteger PT;
        const auto TQ = [&] { mpz_mul(T, T, Q2.get()); };
        const auto PT2 = [&] { mpz_mul(PT.get(), P, T2.get()); };
        const auto QQ = [&] { mpz_mul(Q, Q, Q2.get()); };
        const auto PP = [&] {
            if (needP)
                mpz_mul(P2.get(), P, P2.get());
        };
        if (levels - level >= 2)
            (*together)([&] { (*together)(TQ, PT2); }, [&] { (*together)(QQ, PP); });
        else
            (*together)(
                [&] {
                    TQ();
                    QQ();
                },
                [&] {
                    PT2();
                    PP();
                });
        mpz_add(T, T, PT.get());
        if (needP)
            mpz_swap(P, P2.get());
    }
};

// The bytes a sum of `mixes` terms takes with `levels` of its tree made at once, a little
// above: at 1,000,000 holes, par 4,000,000 (500,001 mixes), 23, 39, 52 and 58 MB for none
// to three levels, and at par 3,500,000 half as much.
std::size_t SumBytes(std::int64_t mixes, int levels)
{
    return static_cast<std::size_t>(mixes) * static_cast<std::size_t>(52 + 32 * levels);
}

} // namespace

CourseTotals TotalCourses(std::int32_t H, std::int32_t P, int threads, const RunTogether& together, std::size_t memory)
{
    CourseTotals totals;
    const Mixes mixes = MixesOf(H, P);
    if (mixes.count == 0)
        return totals;
    const std::int64_t holes = H;
    const auto [A0, B0, C0, count] = mixes;
    totals.mixes = count;

    BigInteger first, factor, P_, Q, T;
    mpz_bin_uiui(first.get(), static_cast<unsigned long>(holes), static_cast<unsigned long>(A0));
    mpz_bin_uiui(factor.get(), static_cast<unsigned long>(holes - A0), static_cast<unsigned long>(B0));
    mpz_mul(first.get(), first.get(), factor.get());
    int levels = together && threads > 1 ? std::bit_width(static_cast<unsigned>(threads)) - 1 : 0;
    while (levels > 0 && SumBytes(count, levels) > memory)
        --levels;
    Split{A0, B0, C0, levels, &together}.Sum(0, totals.mixes, P_.get(), Q.get(), T.get(), false);
    mpz_mul(T.get(), T.get(), first.get());
    mpz_divexact(T.get(), T.get(), Q.get());

    totals.arrangements = Decimal(T.get());
    return totals;
}
