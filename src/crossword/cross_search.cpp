#include "crossword/cross_search.h"

#include <string>

#include "app/codepage.h"
#include "app/is_non_blank.h"

namespace spravka {

std::int32_t FindCrossWords(std::string_view pattern, const StringList& words, GrowList<std::int32_t>& hits) {
  if (!IsNonBlank(pattern)) return -1;
  hits.Clear();
  const std::string folded = FoldCase(pattern);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(folded.data());
  const std::size_t n = folded.size();
  const unsigned char* fold = FoldCaseTable1251();
  const std::size_t count = words.size();
  for (std::size_t w = 0; w < count; ++w) {
    const std::string& word = words[w];
    if (word.size() != n) continue;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(word.data());
    std::size_t j = 0;
    while (j < n && (p[j] == '+' || p[j] == fold[s[j]])) ++j;
    if (j == n) hits.Append(static_cast<std::int32_t>(w));
  }
  return hits.count();
}

}  // namespace spravka
