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

    // The operations of LimbDigits.
    static Vector Set64(std::uint64_t value) { return _mm256_set1_epi64x(static_cast<long long>(value)); }
    static Vector Set16(std::uint16_t value) { return _mm256_set1_epi16(static_cast<short>(value)); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector Add64(Vector a, Vector b) { return _mm256_add_epi64(a, b); }
    static Vector Subtract64(Vector a, Vector b) { return _mm256_sub_epi64(a, b); }
    static Vector Subtract16(Vector a, Vector b) { return _mm256_sub_epi16(a, b); }
    static Vector Multiply32(Vector a, Vector b) { return _mm256_mul_epu32(a, b); }
    static Vector MultiplyHigh16(Vector a, Vector b) { return _mm256_mulhi_epu16(a, b); }
    static Vector MultiplyLow16(Vector a, Vector b) { return _mm256_mullo_epi16(a, b); }
    template <int N>
    static Vector Right64(Vector a)
    {
        return _mm256_srli_epi64(a, N);
    }
    template <int N>
    static Vector Left64(Vector a)
    {
        return _mm256_slli_epi64(a, N);
    }
    template <int N>
    static Vector Left32(Vector a)
    {
        return _mm256_slli_epi32(a, N);
    }
    template <int N>
    static Vector Right16(Vector a)
    {
        return _mm256_srli_epi16(a, N);
    }
    template <int N>
    static Vector Left16(Vector a)
    {
        return _mm256_slli_epi16(a, N);
    }

    // Each limb's two words side by side, one slot in each 128 bits, laid out by one byte
    // shuffle.
    static void Slots(Vector first, Vector ninth, const Shape& shape, char* slots)
    {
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
