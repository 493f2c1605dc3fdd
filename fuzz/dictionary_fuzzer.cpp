// Dictionary matching: in both modes the hits are exactly the headwords a
// plain reading of the rule finds (the folded query a prefix of the folded
// headword, or found anywhere in it), in list order; a blank query finds
// nothing and leaves the hits. The scan of the list file's text finds the
// same lines.
//
// Input: the query, LF, then the headword list file.
#include <string>

#include "core/book/book_lists.h"
#include "core/book/codepage.h"
#include "core/book/is_non_blank.h"
#include "core/book/list_file.h"
#include "core/dictionary/dictionary_search.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view query = fuzz::TakeLine(input);
  const StringList words = SplitListLines(input);
  const FoldedList foldedList(ListLines::FromText(std::string(input)));
  const std::string folded = FoldCase(query);

  for (const bool onlyAtStart : {true, false}) {
    GrowList<std::int32_t> hits(2);
    hits.Append(-7);  // a previous search
    const int found = SearchDictionary(query, words, onlyAtStart, hits);
    if (!IsNonBlank(query)) {
      FUZZ_CHECK(found == -1 && hits.count() == 1 && hits[0] == -7);
      continue;
    }
    FUZZ_CHECK(found == hits.count());
    std::int32_t next = 0;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(words.size()); ++i) {
      const std::string headword = FoldCase(words[static_cast<std::size_t>(i)]);
      const bool plain = onlyAtStart ? headword.starts_with(folded) : headword.find(folded) != std::string::npos;
      FUZZ_CHECK(HeadwordMatches(words[static_cast<std::size_t>(i)], folded, onlyAtStart) == plain);
      if (!plain) continue;
      FUZZ_CHECK(next < hits.count() && hits[next] == i);
      ++next;
    }
    FUZZ_CHECK(next == hits.count());
    // The scan of the list folded at load, as the viewer searches, finds the same.
    GrowList<std::int32_t> viewerHits(2);
    FUZZ_CHECK(SearchDictionary(query, foldedList, onlyAtStart, viewerHits) == hits.count());
    for (std::int32_t i = 0; i < hits.count(); ++i) FUZZ_CHECK(viewerHits[i] == hits[i]);
    // The command line's scan of the file's text as read finds the same lines.
    std::int32_t inText = 0;
    MatchHeadwordsInText(input, folded, onlyAtStart, [&](std::int32_t i, std::string_view line) {
      FUZZ_CHECK(inText < hits.count() && hits[inText] == i && line == words[static_cast<std::size_t>(i)]);
      ++inText;
    });
    FUZZ_CHECK(inText == hits.count());
  }
  return 0;
}
