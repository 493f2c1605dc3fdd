#include "core/search/count_in_page.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// 64 bytes a step where the processor has AVX-512 (byte compares and the
// byte compress), chosen when the program runs; the build itself targets
// every x86-64.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(SPRAVKA_NO_WIDE_SCAN)
#define SPRAVKA_WIDE_SCAN 1
#include <immintrin.h>
#define SPRAVKA_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt,lzcnt,pclmul")))
// 32 bytes a step where it has AVX2 but not AVX-512.
#define SPRAVKA_AVX2 __attribute__((target("avx2,bmi,bmi2")))
#endif

#include "core/book/codepage.h"
#include "core/search/forms_query.h"
#include "core/text/html_text.h"

namespace spravka {
namespace {

// Collapse tables: 0 marks a delimiter, any other entry is the byte to keep.
// No letter folds to 0 or to a delimiter, and byte 0 never reaches here (the
// text was cut at it), so 0 is free as the mark.
struct CollapseTables {
  std::array<unsigned char, 256> plain{};
  std::array<unsigned char, 256> folded{};
  CollapseTables() {
    const unsigned char* fold = FoldCaseTable1251();
    for (int b = 0; b < 256; ++b) {
      plain[b] = static_cast<unsigned char>(b);
      folded[b] = fold[b];
    }
    for (const unsigned char d : SearchDelimiters) plain[d] = folded[d] = 0;
  }
};

const CollapseTables& Tables() {
  static const CollapseTables tables;
  return tables;
}

std::size_t CollapseWith(const unsigned char* table, char* text, std::size_t length) {
  auto* s = reinterpret_cast<unsigned char*>(text);
  std::size_t w = 0;
  bool inRun = false;
  for (std::size_t r = 0; r < length; ++r) {
    const unsigned char t = table[s[r]];
    if (t != 0) {
      s[w++] = t;
      inRun = false;
    } else if (!inRun) {
      s[w++] = ' ';
      inRun = true;
    }
  }
  return w;
}

bool IsDelimiter(unsigned char byte) { return Tables().plain[byte] == 0; }

}  // namespace

bool IsSearchDelimiter(unsigned char byte) {
  static const auto table = [] {
    std::array<bool, 256> t{};
    for (const unsigned char d : SearchDelimiters) t[d] = true;
    return t;
  }();
  return table[byte];
}

namespace {

const unsigned char* IdentityTable() {
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    return t;
  }();
  return table.data();
}

std::int32_t Clamp(std::int64_t count) { return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count); }

}  // namespace

PreparedQuery::PreparedQuery(std::string_view query1251, const CountOptions& options) : options_(options) {
  // The query's delimiters as the page's: each run one space, none at the ends.
  bytes_.reserve(query1251.size());
  bool gap = false;
  // A zero byte ends every page's text: a query that holds one matches nothing.
  if (query1251.find('\0') != std::string_view::npos) return;
  for (const char c : query1251) {
    if (IsDelimiter(static_cast<unsigned char>(c))) {
      gap = !bytes_.empty();
      continue;
    }
    if (gap) bytes_.push_back(' ');
    gap = false;
    bytes_.push_back(c);
  }
  if (!options.matchCase) FoldCaseInPlace(bytes_);
  needs_ = bytes_.empty() ? Needs::Nothing : bytes_.find(' ') == std::string::npos ? Needs::Stripped : Needs::Collapsed;
}

PreparedQuery::PreparedQuery(std::shared_ptr<const FormsQuery> forms)
    : options_{true, false}, forms_(std::move(forms)) {
  // The forms count only reads the stripped text: no collapse, no copy.
  needs_ = forms_ ? Needs::Stripped : Needs::Nothing;
}

std::size_t CutAtZeroByte(const char* text, std::size_t length) {
  if (length == 0) return 0;  // text may then be null, which memchr must not see
  const void* zero = std::memchr(text, 0, length);
  return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : length;
}

std::size_t CollapseDelimitersInPlace(char* text, std::size_t length) {
  return CollapseWith(Tables().plain.data(), text, length);
}

std::size_t CollapseAndFoldInPlace(char* text, std::size_t length) {
  return CollapseWith(Tables().folded.data(), text, length);
}

namespace {

// Calls visit(p), in order, for every start p in [from, last] whose first two
// bytes match the query's (folded by fold; other gives a byte's other case),
// until visit returns true; returns that start, or npos. Both bytes of a
// start p exist: with n >= 2 the caller keeps last + 1 inside the text.
#if defined(SPRAVKA_WIDE_SCAN)
// The same test 64 starts a step. Returns the first start not tested, or
// npos when visit took one (then *taken is that start).
template <typename Visit>
SPRAVKA_WIDE std::size_t WideCandidates(const unsigned char* s, std::size_t p, std::size_t last, const unsigned char* q,
                                        std::size_t n, const unsigned char* other, Visit& visit, std::size_t* taken) {
  const __m512i a0 = _mm512_set1_epi8(static_cast<char>(q[0]));
  const __m512i b0 = _mm512_set1_epi8(static_cast<char>(other[q[0]]));
  const __m512i a1 = _mm512_set1_epi8(static_cast<char>(n > 1 ? q[1] : 0));
  const __m512i b1 = _mm512_set1_epi8(static_cast<char>(n > 1 ? other[q[1]] : 0));
  // As with 16: the second bytes of the starts p..p+63 end at p+64, inside the text.
  for (; p + 63 <= last; p += 64) {
    const __m512i v0 = _mm512_loadu_si512(s + p);
    __mmask64 hit = _mm512_cmpeq_epi8_mask(v0, a0) | _mm512_cmpeq_epi8_mask(v0, b0);
    if (n > 1) {
      const __m512i v1 = _mm512_loadu_si512(s + p + 1);
      hit &= _mm512_cmpeq_epi8_mask(v1, a1) | _mm512_cmpeq_epi8_mask(v1, b1);
    }
    for (std::uint64_t mask = hit; mask != 0; mask &= mask - 1) {
      const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(mask));
      if (visit(at)) {
        *taken = at;
        return std::string_view::npos;
      }
    }
  }
  return p;
}

// The same 32 starts a step, with AVX2.
template <typename Visit>
SPRAVKA_AVX2 std::size_t Avx2Candidates(const unsigned char* s, std::size_t p, std::size_t last, const unsigned char* q,
                                        std::size_t n, const unsigned char* other, Visit& visit, std::size_t* taken) {
  const __m256i a0 = _mm256_set1_epi8(static_cast<char>(q[0]));
  const __m256i b0 = _mm256_set1_epi8(static_cast<char>(other[q[0]]));
  const __m256i a1 = _mm256_set1_epi8(static_cast<char>(n > 1 ? q[1] : 0));
  const __m256i b1 = _mm256_set1_epi8(static_cast<char>(n > 1 ? other[q[1]] : 0));
  for (; p + 31 <= last; p += 32) {
    const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + p));
    __m256i hit = _mm256_or_si256(_mm256_cmpeq_epi8(v0, a0), _mm256_cmpeq_epi8(v0, b0));
    if (n > 1) {
      const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + p + 1));
      hit = _mm256_and_si256(hit, _mm256_or_si256(_mm256_cmpeq_epi8(v1, a1), _mm256_cmpeq_epi8(v1, b1)));
    }
    for (auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(hit)); mask != 0; mask &= mask - 1) {
      const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(mask));
      if (visit(at)) {
        *taken = at;
        return std::string_view::npos;
      }
    }
  }
  return p;
}
#endif

std::atomic<bool> wideScanAllowed{true};

bool WideScanOff() { return !wideScanAllowed.load(std::memory_order_relaxed); }

bool HasWideScan() {
#if defined(SPRAVKA_WIDE_SCAN)
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
                          __builtin_cpu_supports("pclmul");
  return has && !WideScanOff();
#else
  return false;
#endif
}

bool HasAvx2Scan() {
#if defined(SPRAVKA_WIDE_SCAN)
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
  return has && !WideScanOff();
#else
  return false;
#endif
}

template <typename Visit>
std::size_t ScanCandidates(const unsigned char* s, std::size_t from, std::size_t last, const unsigned char* q,
                           std::size_t n, const unsigned char* fold, const unsigned char* other, Visit&& visit) {
  std::size_t p = from;
#if defined(SPRAVKA_WIDE_SCAN)
  if (HasWideScan()) {
    std::size_t taken = 0;
    p = WideCandidates(s, p, last, q, n, other, visit, &taken);
    if (p == std::string_view::npos) return taken;
  } else if (HasAvx2Scan()) {
    std::size_t taken = 0;
    p = Avx2Candidates(s, p, last, q, n, other, visit, &taken);
    if (p == std::string_view::npos) return taken;
  }
#endif
#if defined(__SSE2__)
  const __m128i a0 = _mm_set1_epi8(static_cast<char>(q[0]));
  const __m128i b0 = _mm_set1_epi8(static_cast<char>(other[q[0]]));
  const __m128i a1 = _mm_set1_epi8(static_cast<char>(n > 1 ? q[1] : 0));
  const __m128i b1 = _mm_set1_epi8(static_cast<char>(n > 1 ? other[q[1]] : 0));
  // A block tests the starts p..p+15; with n >= 2 their second bytes end at
  // p+16, which is inside the text while p+15 <= last.
  for (; p + 15 <= last; p += 16) {
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v0, a0), _mm_cmpeq_epi8(v0, b0));
    if (n > 1) {
      const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + 1));
      hit = _mm_and_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v1, a1), _mm_cmpeq_epi8(v1, b1)));
    }
    for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0; mask &= mask - 1) {
      const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(mask));
      if (visit(at)) return at;
    }
  }
#else
  (void)other;
#endif
  for (; p <= last; ++p) {
    if (fold[s[p]] == q[0] && (n < 2 || fold[s[p + 1]] == q[1]) && visit(p)) return p;
  }
  return std::string_view::npos;
}

}  // namespace

std::int32_t CountMatches(std::string_view text, std::string_view query, bool wholeWord, bool foldText) {
  const std::size_t n = query.size();
  const std::size_t length = text.size();
  if (n == 0 || length < n) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const auto* q = reinterpret_cast<const unsigned char*>(query.data());
  const unsigned char* fold = foldText ? FoldCaseTable1251() : IdentityTable();
  const unsigned char* other = foldText ? OtherCaseTable1251() : IdentityTable();
  const std::size_t last = length - n;  // the last start that fits
  std::int64_t count = 0;
  // The first two bytes are known to match when this is asked.
  auto counts = [&](std::size_t p) {
    for (std::size_t k = 2; k < n; ++k) {
      if (fold[s[p + k]] != q[k]) return false;
    }
    if (!wholeWord) return true;
    return (p == 0 || IsDelimiter(s[p - 1])) && (p + n == length || IsDelimiter(s[p + n]));
  };
  ScanCandidates(s, 0, last, q, n, fold, other, [&](std::size_t p) {
    if (counts(p)) ++count;
    return false;
  });
  return Clamp(count);
}

namespace {

bool IsAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Where the hidden element that started before from ends: the "<" of the
// next end tag of that name (one that closes), or end.
std::size_t EndOfHidden(const char* text, std::size_t from, std::size_t end, std::string_view name) {
  std::size_t p = from;
  while (p < end) {
    const auto* lt = static_cast<const char*>(std::memchr(text + p, '<', end - p));
    if (!lt) return end;
    const std::size_t at = static_cast<std::size_t>(lt - text);
    p = at + 1;
    if (end - at < name.size() + 2 || text[at + 1] != '/') continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) {
      same = (static_cast<unsigned char>(text[at + 2 + k]) | 0x20) == (static_cast<unsigned char>(name[k]) | 0x20);
    }
    const std::size_t after = at + 2 + name.size();
    if (!same || (after < end && IsAsciiAlnum(static_cast<unsigned char>(text[after])))) continue;
    // A "<" that no ">" follows is text, and so is every later one.
    return std::memchr(text + after, '>', end - after) ? at : end;
  }
  return end;
}

// Whether the stripped text of raw may hold the query (folded when fold);
// false only when it surely does not. A start is looked for by its first
// byte and the next, or a "<" next; from there the bytes are followed as the
// strip keeps them, each tag skipped to its ">" (an unclosed one stays, up
// to the zero byte that ends the text), a hidden element to its end tag. A start inside a tag may pass, and
// whole words are not tested: the count takes those away.
bool MayHold(std::string_view raw, std::string_view query, bool fold) {
  const std::size_t n = query.size();
  const std::size_t length = CutAtZeroByte(raw.data(), raw.size());
  if (n == 0 || length < n) return false;  // the stripped text is never longer
  const auto* s = reinterpret_cast<const unsigned char*>(raw.data());
  const auto* q = reinterpret_cast<const unsigned char*>(query.data());
  const unsigned char* foldTable = fold ? FoldCaseTable1251() : IdentityTable();
  const unsigned char* other = fold ? OtherCaseTable1251() : IdentityTable();
  const std::size_t last = length - n;
  // The query's bytes from k on, in the stripped text from raw position pos on.
  auto follows = [&](std::size_t pos, std::size_t k) {
    for (; k < n; ++k, ++pos) {
      while (pos < length && s[pos] == '<') {
        const void* close = std::memchr(s + pos + 1, '>', length - pos - 1);
        if (!close) break;  // unclosed: the "<" is text
        const std::size_t at = pos;
        pos = static_cast<std::size_t>(static_cast<const unsigned char*>(close) - s) + 1;
        // A hidden element joins the text either side of it.
        const std::string_view name = TagNameAt(std::string_view(raw.data(), pos - 1), at + 1);
        if ((TagNameFlags(name) & kHiddenTag) && s[at + 1] != '/' && s[pos - 2] != '/') {
          pos = EndOfHidden(raw.data(), pos, length, name);
        }
      }
      if (pos >= length || foldTable[s[pos]] != q[k]) return false;
    }
    return true;
  };
  if (ScanCandidates(s, 0, last, q, n, foldTable, other, [&](std::size_t p) { return follows(p + 2, 2); }) !=
      std::string_view::npos) {
    return true;
  }
  if (n == 1) return false;
  const unsigned char beforeTag[2] = {q[0], '<'};
  return ScanCandidates(s, 0, last, beforeTag, 2, foldTable, other, [&](std::size_t p) { return follows(p + 1, 1); }) !=
         std::string_view::npos;
}

}  // namespace

bool StrippedTextMayHold(std::string_view raw, const PreparedQuery& query) {
  if (query.forms()) return true;  // a form may be spelt with references or split by tags
  const bool fold = !query.options().matchCase;
  std::string_view word = query.bytes();
  switch (query.needs()) {
    case PreparedQuery::Needs::Nothing:
      return false;
    case PreparedQuery::Needs::Stripped:
      break;
    case PreparedQuery::Needs::Collapsed: {
      // The longest word of the query stands whole in the stripped text:
      // the collapse changes only the runs of delimiters.
      std::string_view longest;
      std::string_view rest = query.bytes();
      while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view part = rest.substr(0, space);
        if (part.size() > longest.size()) longest = part;
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
      }
      word = longest;
      break;
    }
  }
  if (word.empty()) return true;
  // A byte that a named reference gives may stand in the page as that
  // reference: such a query is not looked for in the bytes as they are.
  for (const char c : word) {
    if (NamedReferenceGives(static_cast<unsigned char>(c))) return true;
  }
  if (MayHold(raw, word, fold)) return true;
  // A numeric reference may give any byte.
  const std::size_t length = CutAtZeroByte(raw.data(), raw.size());
  return FindBytes(raw.substr(0, length), "&#", 0) != std::string_view::npos;
}

namespace {

std::size_t FindWith(std::string_view text, std::string_view needle, std::size_t from, bool foldText) {
  const std::size_t n = needle.size();
  const std::size_t length = text.size();
  if (n == 0) return from <= length ? from : std::string_view::npos;
  if (length < n || from > length - n) return std::string_view::npos;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const auto* q = reinterpret_cast<const unsigned char*>(needle.data());
  const unsigned char* fold = foldText ? FoldCaseTable1251() : IdentityTable();
  const unsigned char* other = foldText ? OtherCaseTable1251() : IdentityTable();
  const std::size_t last = length - n;
  auto rest = [&](std::size_t p) {
    for (std::size_t k = 2; k < n; ++k) {
      if (fold[s[p + k]] != q[k]) return false;
    }
    return true;
  };
  return ScanCandidates(s, from, last, q, n, fold, other, rest);
}

}  // namespace

std::size_t FindBytes(std::string_view text, std::string_view needle, std::size_t from) {
  return FindWith(text, needle, from, false);
}

std::size_t FindFolded(std::string_view text, std::string_view foldedNeedle, std::size_t from) {
  return FindWith(text, foldedNeedle, from, true);
}

std::int32_t CountOccurrences(std::string_view text, std::string_view query, bool wholeWord) {
  return CountMatches(text, query, wholeWord, false);
}

std::int32_t CountOccurrencesInStripped(std::string_view text, std::string_view query, bool wholeWord) {
  return CountMatches(text, query, wholeWord, false);
}

namespace {

// Moves n kept bytes from r down to w (w <= r). Short spans are the rule
// between tags: once the gap is a block wide, whole blocks move without a call.
inline void MoveDown(char* text, std::size_t w, std::size_t r, std::size_t n) {
  if (w == r || n == 0) return;
#if defined(__SSE2__)
  // With the gap a block wide a store never reaches bytes not yet read.
  if (r - w >= 16 && n >= 16) {
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(text + w + k),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + r + k)));
    }
    if (k < n) {  // the last block again, overlapping
      _mm_storeu_si128(reinterpret_cast<__m128i*>(text + w + n - 16),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + r + n - 16)));
    }
    return;
  }
#endif
  if (n < 16) {
    for (std::size_t k = 0; k < n; ++k) text[w + k] = text[r + k];
    return;
  }
  std::memmove(text + w, text + r, n);
}

}  // namespace

namespace {

#if defined(__GNUC__)
#define SPRAVKA_INLINE inline __attribute__((always_inline))
#else
#define SPRAVKA_INLINE inline
#endif

// Copies n kept bytes from in[r] to out[w]; out is in itself or does not overlap it.
SPRAVKA_INLINE void Keep(const char* in, std::size_t r, char* out, std::size_t w, std::size_t n, std::size_t end) {
#if defined(__SSE2__)
  // Whole blocks, the last one past n: those bytes were read already (in
  // place, with the gap a block wide) or are room written over later.
  if ((out != in || r - w >= 16) && n <= end - r && end - r - n >= 16) {
    for (std::size_t k = 0; k < n; k += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w + k),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + r + k)));
    }
    return;
  }
#endif
  if (out == in) {
    MoveDown(out, w, r, n);
  } else if (n > 0) {
    std::memcpy(out + w, in + r, n);
  }
}

// The first "<" or "&" at or after p, or end.
SPRAVKA_INLINE std::size_t NextMark(const char* s, std::size_t p, std::size_t end) {
#if defined(__SSE2__)
  const __m128i lt = _mm_set1_epi8('<');
  const __m128i amp = _mm_set1_epi8('&');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    const auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, amp))));
    if (mask != 0) return p + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  for (; p < end; ++p) {
    if (s[p] == '<' || s[p] == '&') return p;
  }
  return end;
}

// The first ">" at or after p, or end: most tags close in the first block.
SPRAVKA_INLINE std::size_t NextGreater(const char* s, std::size_t p, std::size_t end) {
#if defined(__SSE2__)
  const __m128i gt = _mm_set1_epi8('>');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, gt)));
    if (mask != 0) return p + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  const auto* found = p < end ? static_cast<const char*>(std::memchr(s + p, '>', end - p)) : nullptr;
  return found ? static_cast<std::size_t>(found - s) : end;
}

// The references Russian pages use most, each found by one compare of the
// eight bytes at the "&": a length known to the branch that matched lets the
// strip go on without waiting for the name to be read, which the general
// lookup makes it do (a sixth of the strip's time on a page of them).
struct CommonReference {
  std::uint64_t text;  // the reference's bytes as one little-endian number
  std::size_t length;
  unsigned char byte;
};
constexpr std::uint64_t ReferenceText(std::string_view reference) {
  std::uint64_t text = 0;
  for (std::size_t i = 0; i < reference.size(); ++i)
    text |= std::uint64_t{static_cast<unsigned char>(reference[i])} << (8 * i);
  return text;
}
constexpr CommonReference kCommonReferences[] = {
    {ReferenceText("&nbsp;"), 6, 0xA0}, {ReferenceText("&laquo;"), 7, 0xAB}, {ReferenceText("&raquo;"), 7, 0xBB},
    {ReferenceText("&quot;"), 6, 0x22}, {ReferenceText("&mdash;"), 7, 0x97},
};

// The byte of the common reference at p, with its length, or -1.
SPRAVKA_INLINE int CommonReferenceAt(const char* p, std::size_t room, std::size_t* length) {
  if (room < 8) return -1;
  std::uint64_t word = 0;
  std::memcpy(&word, p, 8);
  for (const CommonReference& r : kCommonReferences) {
    if ((word & ((std::uint64_t{1} << (8 * r.length)) - 1)) == r.text) {
      *length = r.length;
      return r.byte;
    }
  }
  return -1;
}

// The tags pages use most, each found by one compare of the eight bytes at
// the "<" (letters in either case): as with the references, the strip goes on
// without the look at the name and the search for the ">". "<a " with
// attributes is known by name; its ">" is looked for.
struct CommonTag {
  std::uint64_t text;   // lower case
  std::uint64_t cases;  // 0x20 at each letter
  std::size_t length;
  unsigned flags;
};
constexpr CommonTag MakeCommonTag(std::string_view tag, unsigned flags) {
  std::uint64_t cases = 0;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    if (tag[i] >= 'a' && tag[i] <= 'z') cases |= std::uint64_t{0x20} << (8 * i);
  }
  return {ReferenceText(tag), cases, tag.size(), flags};
}
constexpr CommonTag kCommonTags[] = {
    MakeCommonTag("</a>", kInlineTag), MakeCommonTag("<p>", kBlockTag),   MakeCommonTag("</p>", kBlockTag),
    MakeCommonTag("<b>", kInlineTag),  MakeCommonTag("</b>", kInlineTag), MakeCommonTag("<i>", kInlineTag),
    MakeCommonTag("</i>", kInlineTag), MakeCommonTag("<br>", kBlockTag),  MakeCommonTag("<li>", kBlockTag),
    MakeCommonTag("</li>", kBlockTag), MakeCommonTag("<td>", kBlockTag),  MakeCommonTag("</td>", kBlockTag),
    MakeCommonTag("<tr>", kBlockTag),  MakeCommonTag("</tr>", kBlockTag),
};
constexpr CommonTag kAnchorStart = MakeCommonTag("<a ", kInlineTag);

// The length of the common tag at p (its flags in *flags), 0 for "<a " with
// attributes, or -1 when it is none of them.
SPRAVKA_INLINE int CommonTagAt(const char* p, std::size_t room, unsigned* flags) {
  if (room < 8) return -1;
  std::uint64_t word = 0;
  std::memcpy(&word, p, 8);
  if (((word | kAnchorStart.cases) & 0xFFFFFFu) == kAnchorStart.text) {
    *flags = kInlineTag;
    return 0;
  }
  for (const CommonTag& t : kCommonTags) {
    if (((word | t.cases) & ((std::uint64_t{1} << (8 * t.length)) - 1)) == t.text) {
      *flags = t.flags;
      return static_cast<int>(t.length);
    }
  }
  return -1;
}

}  // namespace

std::size_t StripPageTextInto(char* text, std::size_t length, char* out) {
  const std::size_t end = CutAtZeroByte(text, length);
  // One pass, left to right: the kept text moves down between the marks
  // ("<" and "&"), found 16 bytes a step.
  std::size_t r = 0;
  std::size_t w = 0;
  bool tags = true;  // false after a "<" that no ">" follows: no tag can come
  const char* base = text;
  while (r < end) {
    std::size_t at = end;
    if (tags) {
      at = NextMark(base, r, end);
    } else if (const auto* amp = static_cast<const char*>(std::memchr(base + r, '&', end - r))) {
      at = static_cast<std::size_t>(amp - base);
    }
    Keep(text, r, out, w, at - r, end);
    w += at - r;
    if (at >= end) break;
    if (text[at] == '&') {
      std::size_t n = 0;
      int byte = CommonReferenceAt(text + at, end - at, &n);
      if (byte < 0) byte = DecodeReference(std::string_view(text + at, end - at), &n);
      out[w++] = byte < 0 ? '&' : static_cast<char>(byte);
      r = at + (byte < 0 ? 1 : n);
      continue;
    }
    unsigned commonFlags = 0;
    const int common = CommonTagAt(text + at, end - at, &commonFlags);
    if (common > 0) {
      r = at + static_cast<std::size_t>(common);
      out[w] = ' ';
      w += commonFlags & kBlockTag;
      continue;
    }
    const std::size_t close = NextGreater(base, at + 1, end);
    if (close >= end) {  // an unclosed "<" and what follows stay text
      tags = false;
      out[w++] = '<';
      r = at + 1;
      continue;
    }
    if (common == 0) {  // "<a ...>"
      r = close + 1;
      continue;
    }
    // The name ends before the ">" at close: it reads the same in the whole text.
    const TagName tag = TagAt(std::string_view(text, end), at + 1);
    const bool hides = (tag.flags & kHiddenTag) && text[at + 1] != '/' && text[close - 1] != '/';
    r = hides ? EndOfHidden(text, close + 1, end, tag.name) : close + 1;
    // A space for a block tag, over bytes already read: kept only for one.
    out[w] = ' ';
    w += tag.flags & kBlockTag;
  }
  return w;
}

std::size_t StripPageText(char* text, std::size_t length) { return StripPageTextInto(text, length, text); }

std::int32_t CountInStrippedText(char* text, std::size_t length, const PreparedQuery& query) {
  if (query.forms()) return query.forms()->Count(std::string_view(text, length));
  const bool fold = !query.options().matchCase;
  const bool wholeWord = query.options().wholeWord;
  switch (query.needs()) {
    case PreparedQuery::Needs::Nothing:
      return 0;
    case PreparedQuery::Needs::Stripped:
      return CountMatches(std::string_view(text, length), query.bytes(), wholeWord, fold);
    case PreparedQuery::Needs::Collapsed:
      length = fold ? CollapseAndFoldInPlace(text, length) : CollapseDelimitersInPlace(text, length);
      return CountMatches(std::string_view(text, length), query.bytes(), wholeWord, false);
  }
  return 0;
}

std::int32_t CountInKeptText(std::string_view stripped, const PreparedQuery& query) {
  if (query.forms()) return query.forms()->Count(stripped);
  return CountMatches(stripped, query.bytes(), query.options().wholeWord, !query.options().matchCase);
}

std::int32_t CountInText(char* text, std::size_t length, const PreparedQuery& query) {
  if (!StrippedTextMayHold(std::string_view(text, length), query)) return 0;
  return CountInStrippedText(text, StripPageText(text, length), query);
}

void PageBuffer::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}

void PageBuffer::Assign(std::string_view bytes) {
  size_ = 0;
  Reserve(bytes.size() + 1);
  if (!bytes.empty()) std::memcpy(data_.get(), bytes.data(), bytes.size());
  size_ = bytes.size();
}

#if defined(__unix__) || defined(__APPLE__)
// POSIX: open, read, close, without the stream's global lock that several
// threads opening thousands of pages would contend for.
bool PageBuffer::ReadFile(const std::filesystem::path& path) {
  size_ = 0;
  stamp_ = {};
  // Without O_NONBLOCK a pipe in the book would hold the open until a writer
  // came; anything but a regular file (a pipe, a device) is no page.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  return ReadDescriptor(fd);
}

namespace {

PageStamp StampOf(const struct stat& info) {
#if defined(__APPLE__)
  const auto& modified = info.st_mtimespec;
#else
  const auto& modified = info.st_mtim;
#endif
  return {static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(modified.tv_sec) * 1000000000 + static_cast<std::int64_t>(modified.tv_nsec),
          static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

PageStamp StampAt(int dirFd, const char* path) {
  struct stat info {};
  if (::fstatat(dirFd, path, &info, 0) != 0) return {};
  return StampOf(info);
}

bool PageBuffer::ReadDescriptor(int fd) {
  size_ = 0;
  stamp_ = {};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uintmax_t>(info.st_size) > kMaxSearchPageBytes) {
    ::close(fd);
    return false;
  }
  stamp_ = StampOf(info);
  // Room for the whole file and one byte more, so that its end is seen in
  // one read; a file that grows meanwhile is read up to the limit.
  constexpr std::size_t kMost = kMaxSearchPageBytes + 1;
  bool ok = true;
  try {
    Reserve(std::min(kMost, std::bit_ceil(std::max<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, 4096))));
    for (;;) {
      if (size_ == capacity_) {
        if (capacity_ >= kMost) {
          ok = false;  // past the limit
          break;
        }
        Reserve(std::min(kMost, capacity_ * 2));
      }
      const ssize_t got = ::read(fd, data_.get() + size_, capacity_ - size_);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      size_ += static_cast<std::size_t>(got);
      // The whole file as measured: the book does not change while it is read,
      // so no further call to see its end.
      if (info.st_size > 0 && size_ == static_cast<std::size_t>(info.st_size)) break;
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  ::close(fd);
  if (!ok || size_ > kMaxSearchPageBytes) {
    size_ = 0;
    return false;
  }
  return true;
}
#else
bool PageBuffer::ReadFile(const std::filesystem::path& path) {
  size_ = 0;
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (!file) return false;
  std::setvbuf(file, nullptr, _IONBF, 0);  // read straight into the buffer
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxSearchPageBytes || ec) {
    std::fclose(file);
    return false;
  }
  bool ok = true;
  try {
    Reserve(std::size_t{1} << 16);
    for (;;) {
      if (size_ == capacity_) Reserve(capacity_ * 2);
      const std::size_t want = capacity_ - size_;
      const std::size_t got = std::fread(data_.get() + size_, 1, want, file);
      size_ += got;
      if (got < want) {
        ok = !std::ferror(file);  // reading a directory is an error
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  std::fclose(file);
  if (!ok) size_ = 0;
  return ok;
}
#endif

void AllowWideScan(bool allowed) { wideScanAllowed.store(allowed, std::memory_order_relaxed); }

bool WideScanInUse() { return HasWideScan() || HasAvx2Scan(); }

std::int32_t CountInPage(const std::filesystem::path& path, const PreparedQuery& query) {
  if (!query.matchable()) return 0;
  PageBuffer buffer;
  if (!buffer.ReadFile(path)) return 0;
  return CountInText(buffer.data(), buffer.size(), query);
}

}  // namespace spravka
