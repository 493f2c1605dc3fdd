/*
 * Matches a pattern with unknown letters against words that are already case-folded, byte by byte.
 * The overload for plain words folds the whole list on each call, while the other takes a list
 * folded beforehand.
 */
#include "crossword/cross_search.h"

#include <vector>

#include "app/is_non_blank.h"

namespace spravka {

std::int32_t FindCrossWords(std::string_view pattern, const StringList& words, GrowList<std::int32_t>& hits) {
  if (!IsNonBlank(pattern)) return -1;
  return FindCrossWords(pattern, FoldedList::FromEntries(words), hits);
}

std::int32_t FindCrossWords(std::string_view pattern, const FoldedList& words, GrowList<std::int32_t>& hits) {
  if (!IsNonBlank(pattern)) return -1;
  hits.Clear();
  MatchCrossWords(words, CrossPattern(pattern), hits);
  return hits.count();
}

// Appends to hits without clearing them. For "к+т" the known places are 0 and 2: "крот" falls out
// by its length, "кот" passes both tests.
void MatchCrossWords(const FoldedList& words, const CrossPattern& pattern, GrowList<std::int32_t>& hits) {
  const std::string& p = pattern.folded();
  const std::size_t n = p.size();
  // The known letters only, the first of them tested before the rest.
  std::vector<std::size_t> known;
  for (std::size_t j = 0; j < n; ++j) {
    if (p[j] != '+') known.push_back(j);
  }
  const char* text = words.text().data();
  const auto& spans = words.spans();
  for (std::size_t w = 0; w < spans.size(); ++w) {
    // Equal length also keeps word[j] inside the word below.
    if (spans[w].length != n) continue;
    const char* word = text + spans[w].start;
    bool match = true;
    for (const std::size_t j : known) {
      if (word[j] != p[j]) {
        match = false;
        break;
      }
    }
    if (match) hits.Append(static_cast<std::int32_t>(w));
  }
}

}  // namespace spravka
