/*
 * Classifies HTML tag names and decodes character references to single Windows-1251 bytes. Both
 * lookups rest on one idea: a name of up to eight bytes is packed into a 64-bit integer, so
 * finding it is an integer compare. The tag table is computed at compile time, and the reference
 * tables are built on first use and only read afterwards. Where enough text is left, the name is
 * measured and loaded in one step; near the end of the text a byte loop takes over. Both ways must
 * build the same key for a name, or a result would depend on how much text follows it.
 */
#include "core/text/html_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/book/codepage.h"

namespace spravka {
namespace {

// Setting bit 0x20 folds the letters. The neighbours '@' and '[' become 0x60 and 0x7B, just
// outside 'a'..'z', and bytes from 0x80 stay above the range.
bool IsAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Sorted, lower case.
constexpr std::string_view kBlockNames[] = {
    "address",    "article", "aside",  "blockquote", "body",    "br",       "caption",  "center",
    "dd",         "details", "dialog", "dir",        "div",     "dl",       "dt",       "fieldset",
    "figcaption", "figure",  "footer", "form",       "frame",   "frameset", "h1",       "h2",
    "h3",         "h4",      "h5",     "h6",         "head",    "header",   "hr",       "html",
    "iframe",     "legend",  "li",     "main",       "menu",    "nav",      "noframes", "ol",
    "optgroup",   "option",  "p",      "pre",        "section", "summary",  "table",    "tbody",
    "td",         "tfoot",   "th",     "thead",      "title",   "tr",       "ul"};

// The name stands without "&" and ";", and its case counts: "Dagger" and "dagger" are different
// characters.
struct NamedReference {
  std::string_view name;
  char32_t codePoint;
};

// HTML 4.01, sorted byte for byte.
constexpr NamedReference kNamedReferences[] = {
    {"AElig", 0x00C6},  {"Aacute", 0x00C1},  {"Acirc", 0x00C2},   {"Agrave", 0x00C0},  {"Alpha", 0x0391},
    {"Aring", 0x00C5},  {"Atilde", 0x00C3},  {"Auml", 0x00C4},    {"Beta", 0x0392},    {"Ccedil", 0x00C7},
    {"Chi", 0x03A7},    {"Dagger", 0x2021},  {"Delta", 0x0394},   {"ETH", 0x00D0},     {"Eacute", 0x00C9},
    {"Ecirc", 0x00CA},  {"Egrave", 0x00C8},  {"Epsilon", 0x0395}, {"Eta", 0x0397},     {"Euml", 0x00CB},
    {"Gamma", 0x0393},  {"Iacute", 0x00CD},  {"Icirc", 0x00CE},   {"Igrave", 0x00CC},  {"Iota", 0x0399},
    {"Iuml", 0x00CF},   {"Kappa", 0x039A},   {"Lambda", 0x039B},  {"Mu", 0x039C},      {"Ntilde", 0x00D1},
    {"Nu", 0x039D},     {"OElig", 0x0152},   {"Oacute", 0x00D3},  {"Ocirc", 0x00D4},   {"Ograve", 0x00D2},
    {"Omega", 0x03A9},  {"Omicron", 0x039F}, {"Oslash", 0x00D8},  {"Otilde", 0x00D5},  {"Ouml", 0x00D6},
    {"Phi", 0x03A6},    {"Pi", 0x03A0},      {"Prime", 0x2033},   {"Psi", 0x03A8},     {"Rho", 0x03A1},
    {"Scaron", 0x0160}, {"Sigma", 0x03A3},   {"THORN", 0x00DE},   {"Tau", 0x03A4},     {"Theta", 0x0398},
    {"Uacute", 0x00DA}, {"Ucirc", 0x00DB},   {"Ugrave", 0x00D9},  {"Upsilon", 0x03A5}, {"Uuml", 0x00DC},
    {"Xi", 0x039E},     {"Yacute", 0x00DD},  {"Yuml", 0x0178},    {"Zeta", 0x0396},    {"aacute", 0x00E1},
    {"acirc", 0x00E2},  {"acute", 0x00B4},   {"aelig", 0x00E6},   {"agrave", 0x00E0},  {"alefsym", 0x2135},
    {"alpha", 0x03B1},  {"amp", 0x0026},     {"and", 0x2227},     {"ang", 0x2220},     {"aring", 0x00E5},
    {"asymp", 0x2248},  {"atilde", 0x00E3},  {"auml", 0x00E4},    {"bdquo", 0x201E},   {"beta", 0x03B2},
    {"brvbar", 0x00A6}, {"bull", 0x2022},    {"cap", 0x2229},     {"ccedil", 0x00E7},  {"cedil", 0x00B8},
    {"cent", 0x00A2},   {"chi", 0x03C7},     {"circ", 0x02C6},    {"clubs", 0x2663},   {"cong", 0x2245},
    {"copy", 0x00A9},   {"crarr", 0x21B5},   {"cup", 0x222A},     {"curren", 0x00A4},  {"dArr", 0x21D3},
    {"dagger", 0x2020}, {"darr", 0x2193},    {"deg", 0x00B0},     {"delta", 0x03B4},   {"diams", 0x2666},
    {"divide", 0x00F7}, {"eacute", 0x00E9},  {"ecirc", 0x00EA},   {"egrave", 0x00E8},  {"empty", 0x2205},
    {"emsp", 0x2003},   {"ensp", 0x2002},    {"epsilon", 0x03B5}, {"equiv", 0x2261},   {"eta", 0x03B7},
    {"eth", 0x00F0},    {"euml", 0x00EB},    {"euro", 0x20AC},    {"exist", 0x2203},   {"fnof", 0x0192},
    {"forall", 0x2200}, {"frac12", 0x00BD},  {"frac14", 0x00BC},  {"frac34", 0x00BE},  {"frasl", 0x2044},
    {"gamma", 0x03B3},  {"ge", 0x2265},      {"gt", 0x003E},      {"hArr", 0x21D4},    {"harr", 0x2194},
    {"hearts", 0x2665}, {"hellip", 0x2026},  {"iacute", 0x00ED},  {"icirc", 0x00EE},   {"iexcl", 0x00A1},
    {"igrave", 0x00EC}, {"image", 0x2111},   {"infin", 0x221E},   {"int", 0x222B},     {"iota", 0x03B9},
    {"iquest", 0x00BF}, {"isin", 0x2208},    {"iuml", 0x00EF},    {"kappa", 0x03BA},   {"lArr", 0x21D0},
    {"lambda", 0x03BB}, {"lang", 0x2329},    {"laquo", 0x00AB},   {"larr", 0x2190},    {"lceil", 0x2308},
    {"ldquo", 0x201C},  {"le", 0x2264},      {"lfloor", 0x230A},  {"lowast", 0x2217},  {"loz", 0x25CA},
    {"lrm", 0x200E},    {"lsaquo", 0x2039},  {"lsquo", 0x2018},   {"lt", 0x003C},      {"macr", 0x00AF},
    {"mdash", 0x2014},  {"micro", 0x00B5},   {"middot", 0x00B7},  {"minus", 0x2212},   {"mu", 0x03BC},
    {"nabla", 0x2207},  {"nbsp", 0x00A0},    {"ndash", 0x2013},   {"ne", 0x2260},      {"ni", 0x220B},
    {"not", 0x00AC},    {"notin", 0x2209},   {"nsub", 0x2284},    {"ntilde", 0x00F1},  {"nu", 0x03BD},
    {"oacute", 0x00F3}, {"ocirc", 0x00F4},   {"oelig", 0x0153},   {"ograve", 0x00F2},  {"oline", 0x203E},
    {"omega", 0x03C9},  {"omicron", 0x03BF}, {"oplus", 0x2295},   {"or", 0x2228},      {"ordf", 0x00AA},
    {"ordm", 0x00BA},   {"oslash", 0x00F8},  {"otilde", 0x00F5},  {"otimes", 0x2297},  {"ouml", 0x00F6},
    {"para", 0x00B6},   {"part", 0x2202},    {"permil", 0x2030},  {"perp", 0x22A5},    {"phi", 0x03C6},
    {"pi", 0x03C0},     {"piv", 0x03D6},     {"plusmn", 0x00B1},  {"pound", 0x00A3},   {"prime", 0x2032},
    {"prod", 0x220F},   {"prop", 0x221D},    {"psi", 0x03C8},     {"quot", 0x0022},    {"rArr", 0x21D2},
    {"radic", 0x221A},  {"rang", 0x232A},    {"raquo", 0x00BB},   {"rarr", 0x2192},    {"rceil", 0x2309},
    {"rdquo", 0x201D},  {"real", 0x211C},    {"reg", 0x00AE},     {"rfloor", 0x230B},  {"rho", 0x03C1},
    {"rlm", 0x200F},    {"rsaquo", 0x203A},  {"rsquo", 0x2019},   {"sbquo", 0x201A},   {"scaron", 0x0161},
    {"sdot", 0x22C5},   {"sect", 0x00A7},    {"shy", 0x00AD},     {"sigma", 0x03C3},   {"sigmaf", 0x03C2},
    {"sim", 0x223C},    {"spades", 0x2660},  {"sub", 0x2282},     {"sube", 0x2286},    {"sum", 0x2211},
    {"sup", 0x2283},    {"sup1", 0x00B9},    {"sup2", 0x00B2},    {"sup3", 0x00B3},    {"supe", 0x2287},
    {"szlig", 0x00DF},  {"tau", 0x03C4},     {"there4", 0x2234},  {"theta", 0x03B8},   {"thetasym", 0x03D1},
    {"thinsp", 0x2009}, {"thorn", 0x00FE},   {"tilde", 0x02DC},   {"times", 0x00D7},   {"trade", 0x2122},
    {"uArr", 0x21D1},   {"uacute", 0x00FA},  {"uarr", 0x2191},    {"ucirc", 0x00FB},   {"ugrave", 0x00F9},
    {"uml", 0x00A8},    {"upsih", 0x03D2},   {"upsilon", 0x03C5}, {"uuml", 0x00FC},    {"weierp", 0x2118},
    {"xi", 0x03BE},     {"yacute", 0x00FD},  {"yen", 0x00A5},     {"yuml", 0x00FF},    {"zeta", 0x03B6},
    {"zwj", 0x200D},    {"zwnj", 0x200C},
};

// What browsers show for &#128; .. &#159;: the characters of Windows-1252 there.
constexpr char16_t kC1AsBrowsers[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The 1251 byte shown for a code point, or a space when there is none, so a well-formed reference
// gives a byte whatever its number.
int ByteOf(char32_t codePoint) {
  // Goes before the conversion, so that &#150; is looked up as 0x2013, the en dash, and not as the
  // control character 0x96.
  if (codePoint >= 0x80 && codePoint <= 0x9F) codePoint = kC1AsBrowsers[codePoint - 0x80];
  // The decimal and hex parser caps its value at 0x110000, which lands here and becomes a space.
  if (codePoint == 0 || codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return ' ';
  const auto byte = UnicodeToCp1251(codePoint);
  // 0x98 is unassigned in 1251: no character gives it.
  return byte && *byte != 0x98 ? *byte : ' ';
}

// For each byte value, whether some named reference decodes to it. The space is marked too as soon
// as one name has no character in 1251.
const std::array<bool, 256>& NamedBytes() {
  static const auto bytes = [] {
    std::array<bool, 256> gives{};
    for (const NamedReference& r : kNamedReferences) gives[static_cast<unsigned char>(ByteOf(r.codePoint))] = true;
    return gives;
  }();
  return bytes;
}

}  // namespace

// Skips one "/" so that opening and closing tags give the same name: for "</h1>" and afterLt 1 it
// returns "h1". The result is a view into text, empty when no letter or digit follows. afterLt may
// equal the size of text but not exceed it, as substr throws beyond that.
std::string_view TagNameAt(std::string_view text, std::size_t afterLt) {
  std::size_t p = afterLt;
  if (p < text.size() && text[p] == '/') ++p;
  const std::size_t start = p;
  while (p < text.size() && IsAsciiAlnum(static_cast<unsigned char>(text[p]))) ++p;
  return text.substr(start, p - start);
}

namespace {

// A small open-addressed table from a name's key to a value, made once.
template <std::size_t kSlots>
struct NameTable {
  // Since 0 marks a free slot, no stored key may be 0. At least one slot must stay free, because a
  // search for an absent key ends only there.
  std::array<std::uint64_t, kSlots> keys{};  // 0: free
  std::array<std::uint16_t, kSlots> values{};
  static std::size_t Slot(std::uint64_t key) {
    // The high bits of the product are taken because they depend on more of the key's bytes; the
    // low bits would mix in only the first letters.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 40) % kSlots;
  }
  // On a collision the key moves to the next free slot, wrapping at the end. Putting a key again
  // replaces its value.
  void Put(std::uint64_t key, std::uint16_t value) {
    std::size_t i = Slot(key);
    while (keys[i] != 0 && keys[i] != key) i = (i + 1) % kSlots;
    keys[i] = key;
    values[i] = value;
  }
  // Follows the same probe order as Put. Nothing is ever removed, so the first free slot proves
  // the key absent. Values are unsigned 16-bit, so -1 cannot be mistaken for one.
  int Get(std::uint64_t key) const {
    for (std::size_t i = Slot(key); keys[i] != 0; i = (i + 1) % kSlots) {
      if (keys[i] == key) return values[i];
    }
    return -1;
  }
};

// Up to eight bytes as one integer, the first byte lowest (as they lie in
// memory), with the length in the top bits so that no two names share a key.
constexpr std::uint64_t NameKey(std::string_view name) {
  // The name may have at most eight bytes: a ninth would shift by 64, which is undefined.
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < name.size(); ++i) key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
  // "br" gives 0x7262 with length 2 on top, 0x2000000000007262. Lengths up to 7 fall in the unused
  // eighth byte; length 8 flips only bit 63, which is clear in an ASCII name.
  return key ^ (static_cast<std::uint64_t>(name.size()) << 60);
}

// The same key of the name in ASCII lower case.
std::uint64_t LowerNameKey(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Digits already have bit 0x20 set and stay as they are. The name must be ASCII letters and
    // digits, as TagNameAt gives: other bytes can fold onto them, as 0x11 onto '1'.
    key |= std::uint64_t{static_cast<unsigned char>(name[i] | 0x20)} << (8 * i);
  }
  return key ^ (static_cast<std::uint64_t>(name.size()) << 60);
}

}  // namespace

namespace {

// The tag names of up to eight bytes by their keys, in slots of a
// multiplicative hash that gives each its own: one load and one compare a
// tag. Free slots hold key 0 and no flags.
constexpr std::uint64_t kTagHash = 0xc5a18ddad33a72c7u;
// The top seven bits of the product, so 0 to 127, one for each slot of TagTable.
constexpr std::size_t TagSlot(std::uint64_t key) { return static_cast<std::size_t>((key * kTagHash) >> 57); }

// There is no probing here: a key is in its one slot or not in the table at all.
struct TagTable {
  std::array<std::uint64_t, 128> keys{};
  std::array<std::uint8_t, 128> flags{};
  bool apart = true;  // no two names in one slot
};

constexpr TagTable MakeTagTable() {
  TagTable t;
  auto put = [&t](std::string_view name, unsigned flags) {
    // Longer names such as "blockquote" do not fit a key; TagNameFlags finds them in kBlockNames
    // instead.
    if (name.size() > 8) return;
    const std::uint64_t key = NameKey(name);
    const std::size_t slot = TagSlot(key);
    // A second name in a taken slot overwrites the first, so the clash is recorded for the
    // static_assert to stop the build.
    if (t.keys[slot] != 0) t.apart = false;
    t.keys[slot] = key;
    t.flags[slot] = static_cast<std::uint8_t>(flags);
  };
  // "title" carries both flags, while "script" and "style" below are hidden without being blocks.
  for (const std::string_view n : kBlockNames) put(n, kBlockTag | (n == "title" ? kHiddenTag : 0u));
  put("script", kHiddenTag);
  put("style", kHiddenTag);
  return t;
}

constexpr TagTable kTagTable = MakeTagTable();
// A new name in kBlockNames can break this; kTagHash then needs another value that keeps the names
// apart.
static_assert(kTagTable.apart, "every tag name has a slot of its own");

// On a match the mask is 0 - 1, all ones, and the flags pass; otherwise it is 0 and so is the
// result.
inline unsigned FlagsOfKey(std::uint64_t key) {
  const std::size_t slot = TagSlot(key);
  // Without a branch: a, b, i and p come in no order a predictor could learn.
  return kTagTable.flags[slot] & (0u - static_cast<unsigned>(kTagTable.keys[slot] == key));
}

}  // namespace

unsigned TagNameFlags(std::string_view name) {
  // Ten bytes is the longest block name, which also bounds the buffer below.
  if (name.empty() || name.size() > 10) return kInlineTag;
  if (name.size() <= 8) return FlagsOfKey(LowerNameKey(name));
  // Only names of nine or ten bytes get here. "BLOCKQUOTE" is lowered and found by binary search,
  // which needs kBlockNames kept sorted.
  char lower[10];
  for (std::size_t i = 0; i < name.size(); ++i) lower[i] = static_cast<char>(name[i] | 0x20);
  const std::string_view key(lower, name.size());
  return std::binary_search(std::begin(kBlockNames), std::end(kBlockNames), key) ? kBlockTag : kInlineTag;
}

namespace {

// Each named reference's byte, found by its key: no string comparison.
inline const NameTable<1024>& ReferenceBytes() {
  // Built once, on the first call. The keys keep their case, and every name must fit in eight
  // bytes for NameKey.
  static const auto bytes = [] {
    NameTable<1024> t;
    for (const NamedReference& r : kNamedReferences)
      t.Put(NameKey(r.name), static_cast<std::uint16_t>(ByteOf(r.codePoint)));
    return t;
  }();
  return bytes;
}

// The length of the run of ASCII letters and digits at p, of the 16 bytes there.
inline unsigned AlnumRun16(const char* p) {
#if defined(__SSE2__)
  // Reads 16 bytes whatever they hold, so the caller must know that many are there.
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
  // Bytes from 0x80 are negative here and so neither.
  const __m128i digit =
      _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
  const __m128i letter =
      _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
  const auto alnum = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digit, letter)));
  // Bits 16 and up are ones after the inversion, so a full run gives 16. For "h1>" the low bits
  // are 011, and the first zero is at 2.
  return static_cast<unsigned>(std::countr_zero(~alnum));
#else
  unsigned n = 0;
  while (n < 16 && IsAsciiAlnum(static_cast<unsigned char>(p[n]))) ++n;
  return n;
#endif
}

}  // namespace

// Expects the "&" at text[0] and returns the byte, or -1 when no complete, known reference starts
// there. *length is set only on success and counts the "&" and the ";": "&#1071;" gives 0xDF and
// length 7.
int DecodeReference(std::string_view text, std::size_t* length) {
  if (text.size() < 3 || text[0] != '&') return -1;
  if (text[1] == '#') {
    const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
    std::size_t p = hex ? 3 : 2;
    const std::size_t digits = p;
    std::uint32_t value = 0;
    for (; p < text.size(); ++p) {
      const auto c = static_cast<unsigned char>(text[p]);
      int digit = -1;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        digit = (c | 0x20) - 'a' + 10;
      if (digit < 0) break;
      // Capping at every digit keeps a long number from wrapping round to a valid character. From
      // the cap, one more hex digit gives at most 0x110000F, which fits 32 bits.
      value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), 0x110000);
    }
    // Without a digit or the closing ";" this is plain text, not a reference.
    if (p == digits || p >= text.size() || text[p] != ';') return -1;
    *length = p + 1;
    return ByteOf(value);
  }
  // A name is one to eight letters and digits and a ";".
  if (text.size() >= 17) {  // the name's bytes in one look
    const unsigned n = AlnumRun16(text.data() + 1);
    if (n == 0 || n > 8 || text[1 + n] != ';') return -1;
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + 1, 8);
    // Clears the bytes after the name: for "&lt;" n is 2 and 0x746C is left. Eight bytes need no
    // mask, and a shift by 64 would be undefined.
    if (n < 8) word &= (std::uint64_t{1} << (8 * n)) - 1;
    // Must equal NameKey of the same bytes, which holds where the first byte in memory is the
    // lowest. Case is not folded, so "&LT;" is not found.
    const int byte = ReferenceBytes().Get(word ^ (std::uint64_t{n} << 60));
    if (byte < 0) return -1;
    *length = n + 2;
    return byte;
  }
  // The end of the text, byte by byte. The loop takes up to nine characters, one too many, so that
  // an overlong name is seen and turned away before NameKey.
  std::size_t p = 1;
  while (p < text.size() && p <= 9 && IsAsciiAlnum(static_cast<unsigned char>(text[p]))) ++p;
  if (p == 1 || p >= text.size() || text[p] != ';') return -1;
  const std::string_view name = text.substr(1, p - 1);
  if (name.size() > 8) return -1;  // "thetasym" is the longest
  const int byte = ReferenceBytes().Get(NameKey(name));
  if (byte < 0) return -1;
  *length = p + 1;
  return byte;
}

// Gives the name and flags that TagNameAt and TagNameFlags would give, without a loop over the
// bytes for short names.
TagName TagAt(std::string_view text, std::size_t afterLt) {
  std::size_t p = afterLt;
  if (p < text.size() && text[p] == '/') ++p;
  // The first test keeps the subtraction from wrapping when p is past the end.
  if (p <= text.size() && text.size() - p >= 16) {  // the name's bytes in one look
    const unsigned n = AlnumRun16(text.data() + p);
    // A longer run, such as "blockquote", does not fit a key and goes the slower way below.
    if (n <= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + p, 8);
      const std::uint64_t mask = n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
      // Lowering comes before the mask; the other way round, bit 0x20 would be left in the bytes
      // after the name. "BR" and "br" both give the key of "br".
      const std::uint64_t key = ((word | 0x2020202020202020u) & mask) ^ (std::uint64_t{n} << 60);
      return {text.substr(p, n), FlagsOfKey(key)};  // no name: key 0, a free slot's or no match
    }
  }
  const std::string_view name = TagNameAt(text, afterLt);
  return {name, TagNameFlags(name)};
}

// Speaks of named references only: a byte that gets false here may still come from a numeric one.
bool NamedReferenceGives(unsigned char byte) { return NamedBytes()[byte]; }

}  // namespace spravka
