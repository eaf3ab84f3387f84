#include "Summary.h"

#include "BigInteger.h"

#include <algorithm>
#include <string>

namespace {

// The mixes lie on a line (Course.h): the k-th has A = A0 + k, B = B0 - 2k and
// C = C0 + k, and its count H! / (A! B! C!) is the one before times p(k - 1) / q(k - 1), with
// p(j) = B(B - 1) and q(j) = (A + 1)(C + 1) at mix j. Binary splitting sums the terms
// t(k) = p(0) ... p(k - 1) / (q(0) ... q(k - 1)) over k in [a, b) as T / Q, with
// P = p(a) ... p(b - 1) and Q = q(a) ... q(b - 1): the halves [a, m) and [m, b) give
//   P = P1 P2,  Q = Q1 Q2,  T = T1 Q2 + P1 T2,
// so that the work is a few products of large numbers, which GMP makes fast.
struct Split
{
    std::int64_t A0, B0, C0;

    void Sum(std::int64_t a, std::int64_t b, mpz_ptr P, mpz_ptr Q, mpz_ptr T) const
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
        Sum(a, m, P, Q, T);
        Sum(m, b, P2.get(), Q2.get(), T2.get());
        mpz_mul(T, T, Q2.get());
        mpz_addmul(T, P, T2.get());
        mpz_mul(P, P, P2.get());
        mpz_mul(Q, Q, Q2.get());
    }
};

} // namespace

CourseTotals TotalCourses(std::int32_t H, std::int32_t P)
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
    Split{A0, B0, C0}.Sum(0, totals.mixes, P_.get(), Q.get(), T.get());
    mpz_mul(T.get(), T.get(), first.get());
    mpz_divexact(T.get(), T.get(), Q.get());

    totals.arrangements = Decimal(T.get());
    return totals;
}
