// Crossword matching: the hits are exactly the words a plain reading of the
// rule finds ('+' is any one byte, the rest equal once case-folded, lengths
// equal), in file order; a blank pattern finds nothing and leaves the hits;
// a word's page and text are looked up only where the lists hold them.
//
// Input: the pattern, LF, then the word list file.
#include <span>
#include <string>
#include <vector>

#include "core/book/codepage.h"
#include "core/book/is_non_blank.h"
#include "core/book/list_file.h"
#include "core/crossword/cross_page.h"
#include "core/crossword/cross_search.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

namespace {

bool PlainMatch(std::string_view pattern, std::string_view word) {
  if (pattern.size() != word.size()) return false;
  for (std::size_t j = 0; j < word.size(); ++j) {
    const auto p = static_cast<unsigned char>(pattern[j]);
    if (p == '+') continue;
    if (spravka::FoldCase1251(p) != spravka::FoldCase1251(static_cast<unsigned char>(word[j]))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view pattern = fuzz::TakeLine(input);
  CrossLists lists;
  lists.CrossWords = ListLines::FromText(std::string(input));
  lists.CrossFolded = FoldedList(lists.CrossWords);
  const std::vector<std::string> words = SplitListLines(input);
  FUZZ_CHECK(lists.CrossWords.size() == words.size());

  GrowList<std::int32_t> hits(4);
  hits.Append(-7);  // a previous search
  const std::int32_t found = FindCrossWords(pattern, lists.CrossFolded, hits);
  if (!IsNonBlank(pattern)) {
    FUZZ_CHECK(found == -1 && hits.count() == 1 && hits[0] == -7);
    return 0;
  }
  FUZZ_CHECK(found == hits.count());
  std::int32_t next = 0;
  for (std::int32_t w = 0; w < static_cast<std::int32_t>(words.size()); ++w) {
    FUZZ_CHECK(lists.CrossWords[static_cast<std::size_t>(w)] == words[static_cast<std::size_t>(w)]);
    if (!PlainMatch(pattern, words[static_cast<std::size_t>(w)])) continue;
    FUZZ_CHECK(next < hits.count() && hits[next] == w);
    ++next;
  }
  FUZZ_CHECK(next == hits.count());
  // The same over the entries one by one, each folded as it is compared.
  GrowList<std::int32_t> oneByOne(4);
  FUZZ_CHECK(FindCrossWords(pattern, words, oneByOne) == hits.count());
  for (std::int32_t i = 0; i < hits.count(); ++i) FUZZ_CHECK(oneByOne[i] == hits[i]);
  // The command line's scan of the file's text as read finds the same words.
  std::int32_t inText = 0;
  MatchCrossWordsInText(input, CrossPattern(pattern), [&](std::int32_t w, std::string_view word) {
    FUZZ_CHECK(inText < hits.count() && hits[inText] == w && word == words[static_cast<std::size_t>(w)]);
    ++inText;
  });
  FUZZ_CHECK(inText == hits.count());

  // Texts and pages shorter than the words, as a spoilt book has them.
  const std::span<const std::string> all(words);
  lists.CrossTexts = ListLines::FromEntries(all.first(words.size() - words.size() / 3));
  lists.CrossPages = ListLines::FromEntries(all.first(words.size() - words.size() / 2));
  for (const std::int32_t w :
       {-1, 0, hits.count() > 0 ? hits[0] : 1, static_cast<std::int32_t>(lists.CrossWords.size())}) {
    const auto target = CrossTargetOf(lists, w);
    const bool inLists = w >= 0 && static_cast<std::size_t>(w) < lists.CrossPages.size() &&
                         static_cast<std::size_t>(w) < lists.CrossTexts.size();
    if (!inLists) FUZZ_CHECK(!target.has_value());
    if (target) {
      FUZZ_CHECK(target->text == lists.CrossTexts[static_cast<std::size_t>(w)]);
      FUZZ_CHECK(target->pagePath == CrossPagePath(lists.CrossPages[static_cast<std::size_t>(w)]));
    }
  }
  return 0;
}
