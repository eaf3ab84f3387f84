#include "MoveOut.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void MoveOut(char* to, const char* from, std::size_t bytes)
{
#if defined(__SSE2__)
    // Up to the next 16 bytes of `to` as memcpy does; the streamed stores need them aligned.
    const std::size_t head = std::min<std::size_t>(-reinterpret_cast<std::uintptr_t>(to) & 15, bytes);
    std::memcpy(to, from, head);
    to += head;
    from += head;
    bytes -= head;
    // Four stores a step, one after the other, so that the write-combining buffer of each
    // cache line fills whole before it goes to memory.
    for (; bytes >= 64; bytes -= 64, to += 64, from += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 48), d);
    }
    std::memcpy(to, from, bytes);
    // Streamed stores are ordered with nothing else: without the fence, the thread that
    // writes the text out could take a lock after this one and still read old bytes.
    _mm_sfence();
#else
    std::memcpy(to, from, bytes);
#endif
}
