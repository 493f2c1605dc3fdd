/*
 * Turns a query into one set of word forms per query word and finds runs of text words that fit
 * those sets in turn. Make fills the sets along with byte tables and length bounds, and counting
 * then only reads them. ForEachMatch in the header drives the search: NextStart proposes a word
 * start, SecondMayMatch gives a cheap no, and Holds settles each word by normalizing it and
 * looking it up.
 */
#include "core/search/forms_query.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spravka {

// Built on the first call and kept for the program's life, so callers may hold the pointer.
const bool* FormsWordBytes() {
  static const auto table = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = IsLetterOrDigit1251(static_cast<unsigned char>(b));
    return t;
  }();
  return table.data();
}

std::shared_ptr<const FormsQuery> FormsQuery::Make(std::string_view query, const WordForms& forms) {
  auto made = std::make_shared<FormsQuery>();
  for (const std::string& queryWord : WordsOf(query)) {
    Word word;
    for (std::string& form : forms.FormsOf(queryWord)) {
      // form[0] is read next, and skipping empty forms also keeps shortest at 1 or more, which
      // Holds relies on to read text[0].
      if (form.empty()) continue;
      word.firstBytes[static_cast<unsigned char>(form[0])] = true;
      if (form.size() > 1) word.secondBytes[static_cast<unsigned char>(form[1])] = true;
      word.shortest = std::min(word.shortest, form.size());
      word.longest = std::max(word.longest, form.size());
      word.forms.insert(std::move(form));
    }
    // -1 means no form seen yet and -2 means mixed first bytes, which sticks because no byte
    // equals -2.
    int first = -1;
    for (const std::string& form : word.forms) {
      const int b = static_cast<unsigned char>(form[0]);
      first = first == -1 || first == b ? b : -2;
    }
    // е is left out because a page may write ё, a byte the two-value scan in NextStart would pass
    // over.
    if (first >= 0 && first != 0xE5) {
      word.firstLower = first;
      word.firstUpper = first;
      // A first byte without another case, such as a digit, leaves both values equal.
      for (int c = 0; c < 256; ++c) {
        if (c != first && FoldCase1251(static_cast<unsigned char>(c)) == first) word.firstUpper = c;
      }
    }
    made->words_.push_back(std::move(word));
  }
  if (made->words_.empty() || made->words_.size() > 64) return nullptr;
  return made;
}

std::vector<std::string> FormsQuery::WordsOf(std::string_view query) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < query.size()) {
    while (i < query.size() && !IsLetterOrDigit1251(static_cast<unsigned char>(query[i]))) ++i;
    const std::size_t start = i;
    while (i < query.size() && IsLetterOrDigit1251(static_cast<unsigned char>(query[i]))) ++i;
    if (i == start) break;
    words.emplace_back(query.substr(start, i - start));
  }
  return words;
}

std::size_t FormsQuery::formCount() const {
  std::size_t n = 0;
  for (const Word& w : words_) n += w.forms.size();
  return n;
}

bool FormsQuery::SecondMayMatch(const Word& word, char second) {
  const unsigned char folded = FoldCaseTable1251()[static_cast<unsigned char>(second)];
  return word.secondBytes[folded == 0xB8 ? 0xE5 : folded];  // forms are normalized: folded, ё as е
}

bool FormsQuery::Holds(const Word& word, std::string_view text, std::string& scratch) const {
  // A word without forms keeps shortest at SIZE_MAX, so it refuses every text here.
  if (text.size() < word.shortest || text.size() > word.longest) return false;
  // Forms are normalized: folded, ё as е.
  const unsigned char* fold = FoldCaseTable1251();
  const unsigned char first = fold[static_cast<unsigned char>(text[0])];
  if (!word.firstBytes[first == 0xB8 ? 0xE5 : first]) return false;
  if (text.size() > 1 && !SecondMayMatch(word, text[1])) return false;
  NormalizeWordInto(text, scratch);
  return word.forms.find(std::string_view(scratch)) != word.forms.end();
}

std::size_t FormsQuery::NextStart(std::string_view text, std::size_t from) const {
  const bool* isWord = FormsWordBytes();
  const std::size_t n = text.size();
  const Word& first = words_.front();
  const auto starts = [&](std::size_t p) { return p == 0 || !isWord[static_cast<unsigned char>(text[p - 1])]; };
  if (first.firstLower < 0) {
    for (std::size_t p = from; p < n; ++p) {
      if (isWord[static_cast<unsigned char>(text[p])] && starts(p)) return p;
    }
    return n;
  }
  const char a = static_cast<char>(first.firstLower);
  const char b = static_cast<char>(first.firstUpper);
  std::size_t p = from;
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  for (; p + 16 <= n; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + p));
    // Bits are taken lowest first, so the earliest hit that starts a word wins; a hit inside a
    // word is dropped.
    for (auto mask =
             static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb))));
         mask != 0; mask &= mask - 1) {
      const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(mask));
      if (starts(at)) return at;
    }
  }
#endif
  // Takes the last bytes, fewer than 16, or the whole range without SSE2.
  for (; p < n; ++p) {
    if ((text[p] == a || text[p] == b) && starts(p)) return p;
  }
  return n;
}

std::int32_t FormsQuery::Count(std::string_view text) const {
  // Counted in 64 bits so that the clamp below sees a total past INT32_MAX instead of an overflow.
  std::int64_t count = 0;
  ForEachMatch(text, [&](std::size_t, std::size_t) { ++count; });
  return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

}  // namespace spravka
