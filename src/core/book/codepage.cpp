/*
 * Converts text between Windows-1251 and Unicode and folds its case. Decode is the root of it: the
 * fold and word tables, built once on first use, and the UTF-8 table, built at compile time, are
 * all computed from it, so a change to one mapping reaches them together. Conversion out of 1251
 * cannot fail, while conversion into it gives up at the first sequence or character it cannot
 * take. Folding keeps the length of a text, because each byte is replaced by exactly one byte.
 */
#include "core/book/codepage.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spravka {
namespace {

// Indexed by byte - 0x80 and holding only 0x80-0xBF, the part of the page with no regular order;
// Decode computes the rest. UnicodeToCp1251 searches it backwards, so the position of an entry is
// as important as its value.
constexpr std::array<char16_t, 64> kHigh80 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// From 0xC0 up the page follows Unicode in one unbroken run, U+0410 to U+044F: 0xE0 gives 0x0410 +
// 0x20 = U+0430.
constexpr char16_t Decode(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return static_cast<char16_t>(0x0410 + (b - 0xC0));
  return kHigh80[b - 0x80];
}

// The distance from capital to small letter differs by block: U+0410 goes to U+0430, but U+0401
// goes to U+0451. U+0490 lies outside both blocks and has its small letter right after it.
char32_t LowerUnicode(char32_t u) {
  if (u >= U'A' && u <= U'Z') return u + 32;
  if (u >= 0x0410 && u <= 0x042F) return u + 0x20;
  if (u >= 0x0400 && u <= 0x040F) return u + 0x50;
  if (u == 0x0490) return 0x0491;
  return u;
}

struct Tables {
  std::array<unsigned char, 256> fold{};
  std::array<bool, 256> word{};
  Tables() {
    for (int b = 0; b < 256; ++b) {
      const char32_t lower = LowerUnicode(Decode(static_cast<unsigned char>(b)));
      // The byte stands for itself unless the search below finds a byte for its small letter, so
      // no entry is left at zero.
      fold[b] = static_cast<unsigned char>(b);
      for (int c = 0; c < 256; ++c) {
        // Folding goes through Unicode because the irregular capitals have no fixed distance in
        // 1251: 0xA8 decodes to U+0401, whose small letter U+0451 is found at byte 0xB8.
        if (Decode(static_cast<unsigned char>(c)) == lower) {
          fold[b] = static_cast<unsigned char>(c);
          break;
        }
      }
      const char16_t u = Decode(static_cast<unsigned char>(b));
      word[b] = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                (u >= 0x0400 && u <= 0x045F) || u == 0x0490 || u == 0x0491;
    }
  }
};

const Tables& GetTables() {
  // A local static is built on the first call, and the language makes that happen once even when
  // several threads arrive together.
  static const Tables tables;
  return tables;
}

// The code point at text[i], moving i past it; false when the sequence is malformed.
bool DecodeUtf8(std::string_view text, std::size_t& i, char32_t& u) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  int extra = 0;
  if (b0 < 0x80) {
    u = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    u = b0 & 0x1F;
    extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    u = b0 & 0x0F;
    extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    u = b0 & 0x07;
    extra = 3;
  } else {
    return false;
  }
  // The last byte of the sequence is at i + extra, so that index must be inside the text: a lone
  // 0xD0 at the end has extra 1 and is refused. The caller guarantees i < text.size(), and i stays
  // put on failure.
  if (i + extra >= text.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    // Each continuation byte adds six low bits: 0xD0 0x90 starts with 0x10, and (0x10 << 6) | 0x10
    // is U+0410.
    u = (u << 6) | (b & 0x3F);
  }
  // An overlong form ("\xC0\xAF" for '/') is malformed.
  static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
  if (u < kShortest[extra]) return false;
  i += 1 + extra;
  return true;
}

}  // namespace

char16_t Cp1251ToUnicode(unsigned char byte) { return Decode(byte); }

// The two regular runs are computed and only the remainder is searched: U+0401 is entry 40 of
// kHigh80, hence byte 0x80 + 40 = 0xA8.
std::optional<unsigned char> UnicodeToCp1251(char32_t u) {
  if (u < 0x80) return static_cast<unsigned char>(u);
  if (u >= 0x0410 && u <= 0x044F) return static_cast<unsigned char>(0xC0 + (u - 0x0410));
  for (std::size_t i = 0; i < kHigh80.size(); ++i) {
    if (kHigh80[i] == u) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  AppendCp1251AsUtf8(out, text);
  return out;
}

namespace {

// Each byte's UTF-8 (one to three bytes) and its length, written as four
// bytes at once: no test of the width and no growth check per byte.
struct Utf8OfByte {
  char bytes[3];
  std::uint8_t length;
};
// AppendCp1251AsUtf8 copies whole entries and reserves exactly one spare byte for it, which holds
// only while an entry is four bytes.
static_assert(sizeof(Utf8OfByte) == 4);
constexpr std::array<Utf8OfByte, 256> MakeUtf8Table() {
  std::array<Utf8OfByte, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const char16_t u = Decode(static_cast<unsigned char>(b));
    Utf8OfByte& e = table[static_cast<std::size_t>(b)];
    if (u < 0x80) {
      e = {{static_cast<char>(u), 0, 0}, 1};
    } else if (u < 0x800) {
      e = {{static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F)), 0}, 2};
    } else {
      // U+2116 becomes 0xE2 0x84 0x96: the top four bits, then six, then six.
      e = {{static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
            static_cast<char>(0x80 | (u & 0x3F))},
           3};
    }
  }
  return table;
}
constexpr std::array<Utf8OfByte, 256> kUtf8OfByte = MakeUtf8Table();

}  // namespace

// cp1251 must not view out itself, since the resize can move the bytes being read.
void AppendCp1251AsUtf8(std::string& out, std::string_view cp1251) {
  if (cp1251.empty()) return;
  const std::size_t at = out.size();
  out.resize(at + 3 * cp1251.size() + 1);  // the widest, and room for the fourth byte
  char* p = out.data() + at;
  for (const char c : cp1251) {
    const Utf8OfByte& e = kUtf8OfByte[static_cast<unsigned char>(c)];
    std::memcpy(p, &e, sizeof e);
    // Advances by the real length only, so the next copy overwrites the padding of this one; the
    // final resize cuts off what remains.
    p += e.length;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::optional<std::string> Utf8ToCp1251(std::string_view text) {
  std::string out;
  // Enough for the whole result, as every character takes at least one byte of UTF-8 and gives one
  // byte of 1251.
  out.reserve(text.size());
  std::size_t i = 0;
  char32_t u = 0;
  while (i < text.size()) {
    if (!DecodeUtf8(text, i, u)) return std::nullopt;
    const auto byte = UnicodeToCp1251(u);
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

// Shares its decoder with Utf8ToCp1251 but does not ask whether 1251 has the character.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  char32_t u = 0;
  while (i < text.size()) {
    if (!DecodeUtf8(text, i, u)) return false;
  }
  return true;
}

unsigned char FoldCase1251(unsigned char byte) { return GetTables().fold[byte]; }

const unsigned char* FoldCaseTable1251() { return GetTables().fold.data(); }

const unsigned char* OtherCaseTable1251() {
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    const unsigned char* fold = FoldCaseTable1251();
    for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    for (int b = 0; b < 256; ++b) {
      // Inverts the fold: 0xA8 folds to 0xB8, so t[0xB8] becomes 0xA8, while t[0xA8] keeps itself.
      if (fold[b] != b) t[fold[b]] = static_cast<unsigned char>(b);
    }
    return t;
  }();
  return table.data();
}

void FoldCaseInPlace(char* text, std::size_t length) {
  const unsigned char* fold = FoldCaseTable1251();
  auto* s = reinterpret_cast<unsigned char*>(text);
  std::size_t i = 0;
#if defined(__SSE2__)
  // Latin and the regular Cyrillic capitals in the vector; a block with a
  // byte of 0x80-0xBF (Ё and the other irregular capitals) takes the table.
  const __m128i caseBit = _mm_set1_epi8(0x20);
  for (; i + 16 <= length; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // As signed bytes: 0x80-0xBF are -128..-65, 0xC0-0xDF are -64..-33.
    if (_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))) != 0) {
      // The whole block goes through the table, because adding 0x20 would be wrong here: 0xA8 must
      // become 0xB8, not 0xC8.
      for (std::size_t k = i; k < i + 16; ++k) s[k] = fold[s[k]];
      continue;
    }
    // The comparisons are signed, so bytes from 0x80 up are negative and fail the first one; only
    // 0x41-0x5A pass both.
    const __m128i latin = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x40)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x5B)));
    // With 0x80-0xBF already gone, below -32 leaves just 0xC0-0xDF, whose small letters lie 0x20
    // higher.
    const __m128i cyrillic = _mm_cmplt_epi8(v, _mm_set1_epi8(-32));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i),
                     _mm_add_epi8(v, _mm_and_si128(_mm_or_si128(latin, cyrillic), caseBit)));
  }
#endif
  // Takes the last length % 16 bytes, or the entire run where there is no SSE2.
  for (; i < length; ++i) s[i] = fold[s[i]];
}

void FoldCaseInPlace(std::string& text) { FoldCaseInPlace(text.data(), text.size()); }

std::string FoldCase(std::string_view text) {
  std::string out(text);
  FoldCaseInPlace(out);
  return out;
}

bool IsLetterOrDigit1251(unsigned char byte) { return GetTables().word[byte]; }

}  // namespace spravka
