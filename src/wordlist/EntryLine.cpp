#include "EntryLine.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace EntryLine {

std::string unscramble(std::string_view stored)
{
    std::string text;
    appendUnscrambled(text, stored);
    return text;
}

void appendUnscrambled(std::string& out, std::string_view stored)
{
    const std::size_t count = stored.size() / 2;
    const std::size_t first = out.size();
    out.resize(first + count);
    const auto* in = reinterpret_cast<const unsigned char*>(stored.data());
    auto* dest = reinterpret_cast<unsigned char*>(out.data() + first);
    std::size_t i = 0;
#if defined(__SSE2__)
    // Read as little-endian 16-bit lanes, each real byte is the high half of its lane: shift it down
    // and pack 32 stored bytes into 16 real ones.
    for (; i + 16 <= count; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * i + 16));
        const __m128i packed = _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), packed);
    }
#endif
    for (; i < count; ++i)
        dest[i] = in[2 * i + 1];
}

std::string scramble(std::string_view text, std::uint32_t seed)
{
    constexpr unsigned char firstPrintable = 0x21;
    constexpr unsigned char printableCount = 0x7E - 0x21 + 1;
    std::string stored;
    stored.reserve(2 * text.size());
    std::uint32_t state = seed * 2654435761u + 0x9E3779B9u;
    for (const char c : text) {
        state = state * 1664525u + 1013904223u;
        stored += static_cast<char>(firstPrintable + (state >> 24) % printableCount);
        stored += c;
    }
    return stored;
}

EntryView split(std::string_view line)
{
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return { {}, line };
    return { line.substr(0, comma), line.substr(comma + 1) };
}

}
