#include "crossword/cross_search.h"

#include "app/is_non_blank.h"

namespace spravka {

std::int32_t FindCrossWords(std::string_view pattern, const StringList& words, GrowList<std::int32_t>& hits) {
  if (!IsNonBlank(pattern)) return -1;
  hits.Clear();
  const CrossPattern matcher(pattern);
  const std::size_t count = words.size();
  for (std::size_t w = 0; w < count; ++w) {
    if (matcher.Matches(words[w])) hits.Append(static_cast<std::int32_t>(w));
  }
  return hits.count();
}

}  // namespace spravka
