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

    // The products of the lanes' low halves.
    static Vector Multiply(Vector a, Vector b) { return _mm512_mul_epu32(a, b); }

    struct Shape
    {
        __m512i control, pattern;
    };
    static Shape MakeShape(const SlotShape& shape)
    {
        return {_mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shape.control))),
                _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shape.pattern)))};
    }

    // The nine digits of each limb x: x / 10 in eight bytes, split as x / 10 = a 10^4 + b,
    // then each half into pairs and the pairs into digits, by multiplying by reciprocals
    // that are exact in these ranges; the last digit on its own. Then each limb's two words
    // side by side, one slot in each 128 bits, laid out by one byte shuffle.
    static void Text(Vector x, const Shape& shape, char* slots)
    {
        const __m512i tenth = _mm512_srli_epi64(Multiply(x, _mm512_set1_epi64(0xcccc'cccd)), 35);
        const __m512i last = _mm512_sub_epi64(x, Multiply(tenth, _mm512_set1_epi64(10)));
        const __m512i a = _mm512_srli_epi64(Multiply(tenth, _mm512_set1_epi64(3'518'437'209)), 45);
        const __m512i b = _mm512_sub_epi64(tenth, Multiply(a, _mm512_set1_epi64(10'000)));
        const __m512i halves = _mm512_or_si512(a, _mm512_slli_epi64(b, 32));
        // In 16-bit lanes from here: x / 100 = (x 5243) >> 19 below 10^4, x / 10 =
        // (x 6554) >> 16 below 100.
        const __m512i hundreds = _mm512_srli_epi16(_mm512_mulhi_epu16(halves, _mm512_set1_epi16(5243)), 3);
        const __m512i rest = _mm512_sub_epi16(halves, _mm512_mullo_epi16(hundreds, _mm512_set1_epi16(100)));
        const __m512i pairs = _mm512_or_si512(hundreds, _mm512_slli_epi32(rest, 16));
        const __m512i tens = _mm512_mulhi_epu16(pairs, _mm512_set1_epi16(6554));
        const __m512i ones = _mm512_sub_epi16(pairs, _mm512_mullo_epi16(tens, _mm512_set1_epi16(10)));
        const __m512i first = _mm512_add_epi64(_mm512_or_si512(tens, _mm512_slli_epi16(ones, 8)),
                                               _mm512_set1_epi8('0'));
        const __m512i ninth = _mm512_add_epi64(last, _mm512_set1_epi64('0'));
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
        const __m512i r = _mm512_sub_epi64(_mm512_add_epi64(Multiply(a, c.m), b), Multiply(q, c.k));
        const __mmask8 over = _mm512_cmplt_epi64_mask(r, _mm512_setzero_si512());
        remainder = _mm512_mask_add_epi64(r, over, r, c.k);
        quotient = _mm512_mask_sub_epi64(q, over, q, _mm512_set1_epi64(1));
    }
};

} // namespace

const SegmentSteps Avx512Steps = StepsOf<Avx512Ops>();
