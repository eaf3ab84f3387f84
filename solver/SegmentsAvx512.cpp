// Built with AVX-512 F, DQ and BW: run only where the processor has them.
#include "SegmentLoops.h"

// GCC 12's own AVX-512 functions leave an operand undefined on purpose, and warn about it
// wherever they are inlined (Clang has neither the warning nor its name).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace {

// As the AVX2 steps, with AVX-512's own conversions between integers and doubles, and
// the rounding to nearest set in the instruction.
struct Avx512Ops
{
    using Vector = __m512i;
    static constexpr std::size_t Width = 8;
    static constexpr std::size_t Chains = 4;

    struct Constants
    {
        __m512i m, k;
        __m512d ratio, inverse;
    };
    static Constants Make(std::uint32_t m, std::uint32_t k)
    {
        return {_mm512_set1_epi64(m), _mm512_set1_epi64(k), _mm512_set1_pd(double(m) / k), _mm512_set1_pd(1.0 / k)};
    }

    static Vector Zero() { return _mm512_setzero_si512(); }
    static Vector Load(const std::uint64_t* at) { return _mm512_loadu_si512(at); }
    static void Store(std::uint64_t* at, Vector value) { _mm512_storeu_si512(at, value); }

    struct Shape
    {
        __m512i control, pattern;
    };
    static Shape MakeShape(const SlotShape& shape)
    {
        return {_mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shape.control))),
                _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shape.pattern)))};
    }

    // The operations of LimbDigits.
    static Vector Set64(std::uint64_t value) { return _mm512_set1_epi64(static_cast<long long>(value)); }
    static Vector Set16(std::uint16_t value) { return _mm512_set1_epi16(static_cast<short>(value)); }
    static Vector Or(Vector a, Vector b) { return _mm512_or_si512(a, b); }
    static Vector Add64(Vector a, Vector b) { return _mm512_add_epi64(a, b); }
    static Vector Subtract64(Vector a, Vector b) { return _mm512_sub_epi64(a, b); }
    static Vector Subtract16(Vector a, Vector b) { return _mm512_sub_epi16(a, b); }
    static Vector Multiply32(Vector a, Vector b) { return _mm512_mul_epu32(a, b); }
    static Vector MultiplyHigh16(Vector a, Vector b) { return _mm512_mulhi_epu16(a, b); }
    static Vector MultiplyLow16(Vector a, Vector b) { return _mm512_mullo_epi16(a, b); }
    template <int N>
    static Vector Right64(Vector a)
    {
        return _mm512_srli_epi64(a, N);
    }
    template <int N>
    static Vector Left64(Vector a)
    {
        return _mm512_slli_epi64(a, N);
    }
    template <int N>
    static Vector Left32(Vector a)
    {
        return _mm512_slli_epi32(a, N);
    }
    template <int N>
    static Vector Right16(Vector a)
    {
        return _mm512_srli_epi16(a, N);
    }
    template <int N>
    static Vector Left16(Vector a)
    {
        return _mm512_slli_epi16(a, N);
    }

    // Each limb's two words side by side, one slot in each 128 bits, laid out by one byte
    // shuffle.
    static void Slots(Vector first, Vector ninth, const Shape& shape, char* slots)
    {
        const __m512i low = _mm512_permutex2var_epi64(first, _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11), ninth);
        const __m512i high = _mm512_permutex2var_epi64(first, _mm512_setr_epi64(4, 12, 5, 13, 6, 14, 7, 15), ninth);
        _mm512_storeu_si512(slots, _mm512_or_si512(_mm512_shuffle_epi8(low, shape.control), shape.pattern));
        _mm512_storeu_si512(slots + 64, _mm512_or_si512(_mm512_shuffle_epi8(high, shape.control), shape.pattern));
    }

    static void Step(Vector a, Vector b, const Constants& c, Vector& quotient, Vector& remainder)
    {
        const __m512d estimate = _mm512_fmadd_pd(_mm512_cvtepu64_pd(a), c.ratio,
                                                 _mm512_mul_pd(_mm512_cvtepu64_pd(b), c.inverse));
        const __m512i q = _mm512_cvt_roundpd_epu64(estimate, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        const __m512i r = _mm512_sub_epi64(_mm512_add_epi64(Multiply32(a, c.m), b), Multiply32(q, c.k));
        const __mmask8 over = _mm512_cmplt_epi64_mask(r, _mm512_setzero_si512());
        remainder = _mm512_mask_add_epi64(r, over, r, c.k);
        quotient = _mm512_mask_sub_epi64(q, over, q, _mm512_set1_epi64(1));
    }
};

} // namespace

const SegmentSteps Avx512Steps = StepsOf<Avx512Ops>();
