/*
 * Scans text for bytes, 16 at a time where SSE2 is available and singly for the rest. Both
 * functions work without it, and the blocks are loaded unaligned, so the text may start at any
 * address.
 */
#include "core/book/byte_search.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spravka {

std::size_t FindEitherByte(std::string_view text, std::size_t from, char a, char b) {
  if (from >= text.size()) return std::string_view::npos;
  const char* p = text.data() + from;
  const char* end = text.data() + text.size();
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb))));
    // Bit n of the mask stands for byte n of the block, so the lowest set bit is the first hit: a
    // mask of binary 1000 gives p + 3.
    if (mask != 0) return static_cast<std::size_t>(p + std::countr_zero(mask) - text.data());
  }
#endif
  for (; p < end; ++p) {
    if (*p == a || *p == b) return static_cast<std::size_t>(p - text.data());
  }
  return std::string_view::npos;
}

std::size_t CountByte(std::string_view text, char byte) {
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Each lane counts its hits (a compare gives -1) for up to 255 blocks,
  // then the lanes are summed: no population count, which x86-64 lacks.
  const __m128i v = _mm_set1_epi8(byte);
  while (i + 16 <= text.size()) {
    __m128i lanes = _mm_setzero_si128();
    // A lane is one byte and would wrap to 0 at 256 hits, hence the stop at 255.
    for (int k = 0; k < 255 && i + 16 <= text.size(); ++k, i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, v));
    }
    // Adds the lanes up in two halves of at most 8 * 255 = 2040, which are then read separately.
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; i < text.size(); ++i) count += text[i] == byte;
  return count;
}

}  // namespace spravka
