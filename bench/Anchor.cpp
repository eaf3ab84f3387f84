// The anchor for the command line's speed on one core: the CSV of a course, the same
// bytes, made the shortest way this machine allows and nothing else. No threads, no
// options, no checks, no locale, no pipe: AVX-512 only, one fixed cut of the count for the
// whole walk, and the text written in 1 MiB pieces. The count is kept in base 10^9 limbs,
// cut into 64 segments stored transposed (row j holds limb j of every segment), so that
// every multiplication and division runs 64 independent chains, eight to a register and
// four registers side by side:
// quotients estimated in doubles and corrected by one step, the remainder entering each
// segment from a pass of its own and a 64-step chain, and eight limbs made into 72
// digits in registers.
//   vorlands_anchor H P >/dev/null
#include <gmp.h>
#include <immintrin.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t Base = 1'000'000'000;
constexpr std::size_t Lanes = 64;
constexpr std::size_t Stride = Lanes + 8; // a row in memory: a cache line more, for the caches' sets
constexpr std::size_t Chains = 4;         // registers side by side, to hide a step's latency
constexpr std::size_t Block = 8 * Chains;

struct Step
{
    __m512i m, k;
    __m512d ratio, inverse;
};

Step Make(std::uint64_t m, std::uint64_t k)
{
    return {_mm512_set1_epi64(static_cast<long long>(m)), _mm512_set1_epi64(static_cast<long long>(k)),
            _mm512_set1_pd(double(m) / double(k)), _mm512_set1_pd(1.0 / double(k))};
}

// (a m + b) / k and its remainder, lane by lane.
inline void Divide(__m512i a, __m512i b, const Step& s, __m512i& q, __m512i& r)
{
    const __m512d x = _mm512_fmadd_pd(_mm512_cvtepu64_pd(a), s.ratio, _mm512_mul_pd(_mm512_cvtepu64_pd(b), s.inverse));
    const __m512i e = _mm512_cvt_roundpd_epu64(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    const __m512i rest = _mm512_sub_epi64(_mm512_add_epi64(_mm512_mul_epu32(a, s.m), b), _mm512_mul_epu32(e, s.k));
    const __mmask8 over = _mm512_cmplt_epi64_mask(rest, _mm512_setzero_si512());
    r = _mm512_mask_add_epi64(rest, over, rest, s.k);
    q = _mm512_mask_sub_epi64(e, over, e, _mm512_set1_epi64(1));
}

class Count
{
public:
    Count(const std::string& digits, std::size_t rows)
        : rows_(rows)
        , limbs_(rows * Stride, 0)
    {
        for (std::size_t end = digits.size(), i = 0; end > 0; ++i) {
            const std::size_t begin = end > 9 ? end - 9 : 0;
            Limb(i) = std::strtoull(digits.substr(begin, end - begin).c_str(), nullptr, 10);
            end = begin;
            size_ = i + 1;
        }
    }

    void Multiply(std::uint64_t f)
    {
        const Step s = Make(f, Base);
        const std::size_t lanes = Used();
        alignas(64) std::uint64_t carries[Lanes];
        for (std::size_t lane = 0; lane < lanes; lane += Block) {
            __m512i carry[Chains];
            for (__m512i& each : carry)
                each = _mm512_setzero_si512();
            for (std::size_t row = 0; row < rows_; ++row) {
                std::uint64_t* at = &limbs_[row * Stride + lane];
                for (std::size_t chain = 0; chain < Chains; ++chain) {
                    __m512i limb;
                    Divide(_mm512_loadu_si512(at + 8 * chain), carry[chain], s, carry[chain], limb);
                    _mm512_storeu_si512(at + 8 * chain, limb);
                }
            }
            for (std::size_t chain = 0; chain < Chains; ++chain)
                _mm512_store_si512(carries + lane + 8 * chain, carry[chain]);
        }
        for (std::size_t lane = 0; lane < lanes && lane + 1 < Lanes; ++lane)
            for (std::size_t i = (lane + 1) * rows_, v = carries[lane]; v != 0; ++i) {
                v += Limb(i);
                Limb(i) = v % Base;
                v /= Base;
            }
        size_ += 2;
        Trim();
    }

    void DivideExactly(std::uint64_t d)
    {
        const Step s = Make(Base, d);
        const std::size_t lanes = Used();
        alignas(64) std::uint64_t remainders[Lanes];
        for (std::size_t lane = 0; lane < lanes; lane += Block) {
            __m512i r[Chains], q;
            for (__m512i& each : r)
                each = _mm512_setzero_si512();
            for (std::size_t row = rows_; row-- > 0;)
                for (std::size_t chain = 0; chain < Chains; ++chain)
                    Divide(r[chain], _mm512_loadu_si512(&limbs_[row * Stride + lane + 8 * chain]), s, q, r[chain]);
            for (std::size_t chain = 0; chain < Chains; ++chain)
                _mm512_store_si512(remainders + lane + 8 * chain, r[chain]);
        }
        std::uint64_t weight = 1, power = Base % d;
        for (std::size_t n = rows_; n > 0; n >>= 1, power = power * power % d)
            if (n & 1)
                weight = weight * power % d;
        std::uint64_t above = 0;
        for (std::size_t lane = lanes; lane-- > 0;) {
            const std::uint64_t own = remainders[lane];
            remainders[lane] = above;
            above = (above * weight + own) % d;
        }
        for (std::size_t lane = 0; lane < lanes; lane += Block) {
            __m512i r[Chains], q;
            for (std::size_t chain = 0; chain < Chains; ++chain)
                r[chain] = _mm512_load_si512(remainders + lane + 8 * chain);
            for (std::size_t row = rows_; row-- > 0;) {
                std::uint64_t* at = &limbs_[row * Stride + lane];
                for (std::size_t chain = 0; chain < Chains; ++chain) {
                    Divide(r[chain], _mm512_loadu_si512(at + 8 * chain), s, q, r[chain]);
                    _mm512_storeu_si512(at + 8 * chain, q);
                }
            }
        }
        Trim();
    }

    // The digits, from the top limb's first one that is not zero.
    char* Write(char* out)
    {
        const std::size_t top = size_ - 1;
        out += std::sprintf(out, "%llu", static_cast<unsigned long long>(Limb(top)));
        const std::size_t lanes = Used();
        for (std::size_t lane = 0; lane < lanes; lane += 8) {
            for (std::size_t row = rows_; row-- > 0;) {
                alignas(64) std::uint64_t words[16];
                Digits(_mm512_loadu_si512(&limbs_[row * Stride + lane]), words);
                for (std::size_t each = 0; each < 8; ++each) {
                    const std::size_t i = (lane + each) * rows_ + row;
                    if (i < top) {
                        char* at = out + (top - 1 - i) * 9;
                        std::memcpy(at, &words[each], 8);
                        at[8] = static_cast<char>(words[8 + each]);
                    }
                }
            }
        }
        return out + top * 9;
    }

private:
    std::uint64_t& Limb(std::size_t i) { return limbs_[i % rows_ * Stride + i / rows_]; }
    std::size_t Used() const { return ((size_ - 1) / rows_ / Block + 1) * Block; }
    void Trim()
    {
        while (size_ > 1 && Limb(size_ - 1) == 0)
            --size_;
    }

    // Eight limbs' nine digits each: the first eight as the bytes of words[0..7], the
    // ninth in words[8..15].
    static void Digits(__m512i x, std::uint64_t* words)
    {
        const __m512i tenth = _mm512_srli_epi64(_mm512_mul_epu32(x, _mm512_set1_epi64(0xcccccccd)), 35);
        const __m512i last = _mm512_sub_epi64(x, _mm512_mul_epu32(tenth, _mm512_set1_epi64(10)));
        const __m512i a = _mm512_srli_epi64(_mm512_mul_epu32(tenth, _mm512_set1_epi64(3518437209)), 45);
        const __m512i b = _mm512_sub_epi64(tenth, _mm512_mul_epu32(a, _mm512_set1_epi64(10000)));
        const __m512i halves = _mm512_or_si512(a, _mm512_slli_epi64(b, 32));
        const __m512i hundreds = _mm512_srli_epi16(_mm512_mulhi_epu16(halves, _mm512_set1_epi16(5243)), 3);
        const __m512i rest = _mm512_sub_epi16(halves, _mm512_mullo_epi16(hundreds, _mm512_set1_epi16(100)));
        const __m512i pairs = _mm512_or_si512(hundreds, _mm512_slli_epi32(rest, 16));
        const __m512i tens = _mm512_mulhi_epu16(pairs, _mm512_set1_epi16(6554));
        const __m512i ones = _mm512_sub_epi16(pairs, _mm512_mullo_epi16(tens, _mm512_set1_epi16(10)));
        _mm512_store_si512(words,
                           _mm512_add_epi64(_mm512_or_si512(tens, _mm512_slli_epi16(ones, 8)), _mm512_set1_epi8('0')));
        _mm512_store_si512(words + 8, _mm512_add_epi64(last, _mm512_set1_epi64('0')));
    }

    std::size_t rows_;
    std::vector<std::uint64_t> limbs_;
    std::size_t size_ = 1;
};

void Put(std::vector<char>& text, std::size_t& used)
{
    for (std::size_t done = 0; done < used;) {
        const ssize_t n = ::write(1, text.data() + done, used - done);
        if (n <= 0)
            std::exit(1);
        done += static_cast<std::size_t>(n);
    }
    used = 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 || !__builtin_cpu_supports("avx512bw") || !__builtin_cpu_supports("avx512dq")) {
        std::fputs("usage: vorlands_anchor H P, on a processor with AVX-512 BW and DQ\n", stderr);
        return 2;
    }
    const long H = std::atol(argv[1]), P = std::atol(argv[2]);
    long A = std::max(0L, 4 * H - P);
    const long last = (5 * H - P) / 2;
    // One cut for the whole walk, long enough for the largest count, whose digits the
    // log-gamma function gives closely enough.
    double digits = 0;
    for (long a = A; a <= last; ++a) {
        const long b = 5 * H - P - 2 * a, c = H - a - b;
        digits = std::max(digits,
                          (std::lgamma(H + 1.0) - std::lgamma(a + 1.0) - std::lgamma(b + 1.0) - std::lgamma(c + 1.0))
                              / std::log(10.0));
    }
    const std::size_t rows = static_cast<std::size_t>(digits) / 9 / Lanes + 2;

    mpz_t first, second;
    mpz_inits(first, second, nullptr);
    long B = 5 * H - P - 2 * A;
    mpz_bin_uiui(first, static_cast<unsigned long>(H), static_cast<unsigned long>(A));
    mpz_bin_uiui(second, static_cast<unsigned long>(H - A), static_cast<unsigned long>(B));
    mpz_mul(first, first, second);
    std::vector<char> start(mpz_sizeinbase(first, 10) + 2);
    mpz_get_str(start.data(), 10, first);
    Count count(start.data(), rows);
    mpz_clears(first, second, nullptr);

    const std::size_t piece = std::size_t{1} << 20;
    std::vector<char> text(piece + rows * Lanes * 9 + 256);
    std::size_t used = 0;
    std::memcpy(text.data(), "par3,par4,par5,arrangements\n", 28);
    used = 28;
    for (long line = 0; A <= last; ++line, ++A, B -= 2) {
        const long C = H - A - B;
        if (line > 0) {
            // From (A - 1, B + 2, C - 1): times (B + 2)(B + 1), divided by A C.
            const auto up = static_cast<std::uint64_t>(B + 2) * static_cast<std::uint64_t>(B + 1);
            if (up < (std::uint64_t{1} << 32)) {
                count.Multiply(up);
            } else {
                count.Multiply(static_cast<std::uint64_t>(B + 2));
                count.Multiply(static_cast<std::uint64_t>(B + 1));
            }
            const auto down = static_cast<std::uint64_t>(A) * static_cast<std::uint64_t>(C);
            if (down < (std::uint64_t{1} << 32)) {
                count.DivideExactly(down);
            } else {
                count.DivideExactly(static_cast<std::uint64_t>(A));
                count.DivideExactly(static_cast<std::uint64_t>(C));
            }
        }
        if (used > piece)
            Put(text, used);
        char* out = text.data() + used;
        out += std::sprintf(out, "%ld,%ld,%ld,", A, B, C);
        out = count.Write(out);
        *out++ = '\n';
        used = static_cast<std::size_t>(out - text.data());
    }
    Put(text, used);
    return 0;
}
