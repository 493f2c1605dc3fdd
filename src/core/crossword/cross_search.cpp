/*
 * Matches crossword words against a pattern of fixed length in which some letters may be unknown.
 * Both FindCrossWords forms refuse a blank pattern, empty the hits and fold the pattern once; the
 * loaded-list form then hands over to MatchCrossWords. The raw-text form finds the line bounds
 * itself and reports through a callback.
 */
#include "core/crossword/cross_search.h"

#include <vector>

#include "core/book/byte_search.h"
#include "core/book/is_non_blank.h"
#include "core/search/count_in_page.h"

namespace spravka {

std::int32_t FindCrossWords(std::string_view pattern, const StringList& words, GrowList<std::int32_t>& hits) {
  if (!IsNonBlank(pattern)) return -1;
  hits.Clear();
  const CrossPattern folded(pattern);
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (folded.Matches(words[w])) hits.Append(static_cast<std::int32_t>(w));
  }
  return hits.count();
}

std::int32_t FindCrossWords(std::string_view pattern, const FoldedList& words, GrowList<std::int32_t>& hits) {
  if (!IsNonBlank(pattern)) return -1;
  hits.Clear();
  MatchCrossWords(words, CrossPattern(pattern), hits);
  return hits.count();
}

void MatchCrossWords(const FoldedList& words, const CrossPattern& pattern, GrowList<std::int32_t>& hits) {
  const std::string& p = pattern.folded();
  const std::size_t n = p.size();
  // The known letters only, the first of them tested before the rest.
  std::vector<std::size_t> known;
  // For "к+т" known becomes {0, 2}. A pattern of '+' alone leaves it empty, and then the length
  // decides by itself.
  for (std::size_t j = 0; j < n; ++j) {
    if (p[j] != '+') known.push_back(j);
  }
  const auto* text = reinterpret_cast<const unsigned char*>(words.text().data());
  const unsigned char* fold = FoldCaseTable1251();
  const std::size_t count = words.size();
  for (std::size_t w = 0; w < count; ++w) {
    if (words.LengthOf(w) != n) continue;
    const unsigned char* word = text + words.StartOf(w);
    bool match = true;
    for (const std::size_t j : known) {
      // Only the word's byte is folded here, since p was folded when the pattern was built.
      if (fold[word[j]] != static_cast<unsigned char>(p[j])) {
        match = false;
        break;
      }
    }
    if (match) hits.Append(static_cast<std::int32_t>(w));
  }
}

void MatchCrossWordsInText(std::string_view text, const CrossPattern& pattern,
                           const std::function<void(std::int32_t, std::string_view)>& hit) {
  const std::size_t n = pattern.folded().size();
  const std::size_t size = text.size();
  std::int32_t index = 0;
  // The index rises for empty lines too: "a\r\n\r\nb" with the pattern "+" gives hits 0 and 2.
  for (std::size_t start = 0; start < size; ++index) {
    std::size_t end = FindEitherByte(text, start, '\r', '\n');
    if (end == std::string_view::npos) end = size;
    if (end - start == n) {
      const std::string_view word = text.substr(start, n);
      if (pattern.Matches(word)) hit(index, word);
    }
    // CR LF counts as one break; stopping at the CR would add an empty line and shift every later
    // index.
    if (end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

}  // namespace spravka
