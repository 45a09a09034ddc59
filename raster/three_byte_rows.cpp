#include "raster/three_byte_rows.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A pixel's three bytes in the low 24 bits of a little-endian word.
template <ByteOrder order>
std::uint32_t ThreeBytes(TColor c)
{
    return order == ByteOrder::Rgb ? c & ColorMask : __builtin_bswap32(c) >> 8;
}

// Pixels from x on, one at a time; gives nothing back.
template <ByteOrder order>
void PackRest(const TColor* in, int x, int width, unsigned char* out)
{
    for (; x < width; ++x, out += 3) {
        const std::uint32_t p = ThreeBytes<order>(in[x]);
        out[0] = static_cast<unsigned char>(p);
        out[1] = static_cast<unsigned char>(p >> 8);
        out[2] = static_cast<unsigned char>(p >> 16);
    }
}

// Four pixels make twelve bytes, stored straight from registers: an array
// of words on the stack, read back at another width, would stall.
template <ByteOrder order>
void PackPlain(const TColor* in, int width, unsigned char* out)
{
    int x = 0;
    for (; x + 4 <= width; x += 4, out += 12) {
        const std::uint32_t p0 = ThreeBytes<order>(in[x]), p1 = ThreeBytes<order>(in[x + 1]),
                            p2 = ThreeBytes<order>(in[x + 2]), p3 = ThreeBytes<order>(in[x + 3]);
        const std::uint64_t low = p0 | std::uint64_t(p1) << 24 | std::uint64_t(p2) << 48;
        const std::uint32_t high = p2 >> 16 | p3 << 8;
        std::memcpy(out, &low, sizeof low);
        std::memcpy(out + 8, &high, sizeof high);
    }
    PackRest<order>(in, x, width, out);
}

#if defined(__x86_64__)
// With SSSE3 one byte shuffle turns four pixels into their twelve bytes;
// the sixteen-byte store runs four bytes past them, into the next group's
// place, so it stops while fewer than six pixels (sixteen bytes) are left
// and the rest go one at a time.
template <ByteOrder order>
__attribute__((target("ssse3"))) void PackShuffled(const TColor* in, int width, unsigned char* out)
{
    const __m128i shuffle = order == ByteOrder::Rgb
                                ? _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1)
                                : _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4, out += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, shuffle));
    }
    PackRest<order>(in, x, width, out);
}
#endif

template <ByteOrder order>
void Pack(const TColor* in, int width, unsigned char* out)
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3"))
        return PackShuffled<order>(in, width, out);
#endif
    PackPlain<order>(in, width, out);
}

}  // namespace

void PackThreeByteRow(const TColor* in, int width, unsigned char* out, ByteOrder order)
{
    order == ByteOrder::Rgb ? Pack<ByteOrder::Rgb>(in, width, out) : Pack<ByteOrder::Bgr>(in, width, out);
}
