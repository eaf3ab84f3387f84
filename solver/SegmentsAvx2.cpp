// Built with AVX2 and FMA: run only where the processor has them.
#include "SegmentLoops.h"

#include <immintrin.h>

namespace {

// The quotient estimated in doubles, a * (m / k) + b * (1 / k), and rounded to the
// nearest whole number (the processor's rounding, which nothing in the program changes):
// its error is far below a half, so the estimate is the quotient or one more, and the
// remainder, computed exactly in integers, says which.
struct Avx2Ops
{
    using Vector = __m256i;
    static constexpr std::size_t Width = 4;
    static constexpr std::size_t Chains = 4;

    struct Constants
    {
        __m256i m, k;
        __m256d ratio, inverse;
    };
    static Constants Make(std::uint32_t m, std::uint32_t k)
    {
        return {_mm256_set1_epi64x(m), _mm256_set1_epi64x(k), _mm256_set1_pd(double(m) / k), _mm256_set1_pd(1.0 / k)};
    }

    static Vector Zero() { return _mm256_setzero_si256(); }
    static Vector Load(const std::uint64_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
    static void Store(std::uint64_t* at, Vector value) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value); }

    // 2^52: a double of that size has whole numbers in its low mantissa bits.
    static __m256d Magic() { return _mm256_set1_pd(4503599627370496.0); }

    // Exact for values below 2^52.
    static __m256d ToDouble(__m256i value)
    {
        return _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(value, _mm256_castpd_si256(Magic()))), Magic());
    }

    struct Shape
    {
        __m256i control, pattern;
    };
    static Shape MakeShape(const SlotShape& shape)
    {
        return {_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shape.control))),
                _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shape.pattern)))};
    }

    // As the AVX-512 text step, four limbs at a time.
    static void Text(Vector x, const Shape& shape, char* slots)
    {
        const __m256i tenth = _mm256_srli_epi64(_mm256_mul_epu32(x, _mm256_set1_epi64x(0xcccc'cccd)), 35);
        const __m256i last = _mm256_sub_epi64(x, _mm256_mul_epu32(tenth, _mm256_set1_epi64x(10)));
        const __m256i a = _mm256_srli_epi64(_mm256_mul_epu32(tenth, _mm256_set1_epi64x(3'518'437'209)), 45);
        const __m256i b = _mm256_sub_epi64(tenth, _mm256_mul_epu32(a, _mm256_set1_epi64x(10'000)));
        const __m256i halves = _mm256_or_si256(a, _mm256_slli_epi64(b, 32));
        const __m256i hundreds = _mm256_srli_epi16(_mm256_mulhi_epu16(halves, _mm256_set1_epi16(5243)), 3);
        const __m256i rest = _mm256_sub_epi16(halves, _mm256_mullo_epi16(hundreds, _mm256_set1_epi16(100)));
        const __m256i pairs = _mm256_or_si256(hundreds, _mm256_slli_epi32(rest, 16));
        const __m256i tens = _mm256_mulhi_epu16(pairs, _mm256_set1_epi16(6554));
        const __m256i ones = _mm256_sub_epi16(pairs, _mm256_mullo_epi16(tens, _mm256_set1_epi16(10)));
        const __m256i first = _mm256_add_epi64(_mm256_or_si256(tens, _mm256_slli_epi16(ones, 8)),
                                               _mm256_set1_epi8('0'));
        const __m256i ninth = _mm256_add_epi64(last, _mm256_set1_epi64x('0'));
        const __m256i even = _mm256_unpacklo_epi64(first, ninth); // limbs 0 and 2
        const __m256i odd = _mm256_unpackhi_epi64(first, ninth);  // limbs 1 and 3
        const __m256i low = _mm256_permute2x128_si256(even, odd, 0x20);
        const __m256i high = _mm256_permute2x128_si256(even, odd, 0x31);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(slots),
                            _mm256_or_si256(_mm256_shuffle_epi8(low, shape.control), shape.pattern));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(slots + 32),
                            _mm256_or_si256(_mm256_shuffle_epi8(high, shape.control), shape.pattern));
    }

    static void Step(Vector a, Vector b, const Constants& c, Vector& quotient, Vector& remainder)
    {
        const __m256d estimate = _mm256_fmadd_pd(ToDouble(a), c.ratio, _mm256_mul_pd(ToDouble(b), c.inverse));
        // Its low 32 bits are the estimate, all that the multiplication reads.
        const __m256i q = _mm256_castpd_si256(_mm256_add_pd(estimate, Magic()));
        const __m256i r = _mm256_sub_epi64(_mm256_add_epi64(_mm256_mul_epu32(a, c.m), b), _mm256_mul_epu32(q, c.k));
        const __m256i over = _mm256_cmpgt_epi64(_mm256_setzero_si256(), r);
        remainder = _mm256_add_epi64(r, _mm256_and_si256(over, c.k));
        quotient = _mm256_add_epi64(_mm256_and_si256(q, _mm256_set1_epi64x(0xffff'ffff)), over);
    }
};

} // namespace

const SegmentSteps Avx2Steps = StepsOf<Avx2Ops>();
