#include "Summary.h"

#include "BigInteger.h"
#include "Grouped.h"

#include <algorithm>
#include <string>

namespace {

// The mixes lie on a line (see StreamCourses): the k-th has A = A0 + k, B = B0 - 2k and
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

std::string Counted(std::string count, bool one, std::string_view noun, std::string_view plural)
{
    return count + ' ' + std::string(one ? noun : plural);
}

} // namespace

CourseTotals TotalCourses(std::int32_t H, std::int32_t P)
{
    CourseTotals totals;
    const std::int64_t holes = H;
    const std::int64_t par = P;
    if (holes < 0 || par < 3 * holes || par > 5 * holes)
        return totals;
    // From A = max(0, 4H - P) up to B = 0 or 1, as StreamCourses walks them.
    const std::int64_t A0 = std::max<std::int64_t>(0, 4 * holes - par);
    const std::int64_t B0 = 5 * holes - par - 2 * A0;
    const std::int64_t C0 = holes - A0 - B0;
    totals.mixes = B0 / 2 + 1;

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

std::string CourseSummary(std::int64_t H, std::int64_t P, std::int64_t mixes, std::string_view arrangements,
                          std::string_view thousandsSep, std::string_view lineBreak)
{
    const auto number = [&](std::int64_t value) { return Grouped(value, thousandsSep); };
    const std::string course = Counted(number(H), H == 1, "hole", "holes");
    std::string said = course + ", par " + number(P) + ": ";
    if (mixes == 0) {
        said += "no mix fits;";
        said += lineBreak;
        return said + course + (H == 1 ? " makes" : " make") + " par " + number(3 * H) + " to " + number(5 * H) + ".";
    }
    said += Counted(number(mixes), mixes == 1, "mix", "mixes") + ",";
    said += lineBreak;
    return said + Counted(Grouped(arrangements, thousandsSep), arrangements == "1", "arrangement", "arrangements")
           + ".";
}
