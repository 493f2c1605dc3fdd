/*
 * Finds dictionary headwords that begin with or contain a query, ignoring case. SearchDictionary
 * refuses a blank query, empties the hits and folds the query once, then either tests each
 * headword through HeadwordMatches or passes the loaded list to MatchHeadwords. MatchHeadwords and
 * MatchHeadwordsInText can search the whole buffer in one run and map each position found back to
 * its entry or line. The matchers expect a query that is already folded and fold only the headword
 * bytes.
 */
#include "core/dictionary/dictionary_search.h"

#include <string>

#include "core/book/byte_search.h"
#include "core/book/codepage.h"
#include "core/book/is_non_blank.h"
#include "core/search/count_in_page.h"

namespace spravka {
namespace {

// Compares folded headword bytes at `at` with the folded query.
bool FoldedEqualAt(const unsigned char* fold, std::string_view headword, std::size_t at, std::string_view query) {
  // The caller makes sure that at + query.size() stays within headword. An empty query compares
  // equal, which is what a one-letter query leaves after substr(1).
  for (std::size_t k = 0; k < query.size(); ++k) {
    if (fold[static_cast<unsigned char>(headword[at + k])] != static_cast<unsigned char>(query[k])) return false;
  }
  return true;
}

}  // namespace

bool HeadwordMatches(std::string_view headword, std::string_view foldedQuery, bool onlyAtStart) {
  const std::size_t length = foldedQuery.size();
  // Besides ruling out short headwords, this keeps headword.size() - length below from wrapping
  // round.
  if (headword.size() < length) return false;
  const unsigned char* fold = FoldCaseTable1251();
  if (onlyAtStart) return FoldedEqualAt(fold, headword, 0, foldedQuery);
  // front() needs at least one byte, so the empty query is settled first.
  if (length == 0) return true;
  const auto first = static_cast<unsigned char>(foldedQuery.front());
  // The last place where the query still fits: the six bytes of "Баобаб" and the two of "аб" give
  // 4, which is where that match lies.
  const std::size_t last = headword.size() - length;
  for (std::size_t at = 0; at <= last; ++at) {
    if (fold[static_cast<unsigned char>(headword[at])] == first &&
        FoldedEqualAt(fold, headword, at + 1, foldedQuery.substr(1)))
      return true;
  }
  return false;
}

int SearchDictionary(std::string_view query, const StringList& words, bool onlyAtStart, GrowList<std::int32_t>& hits) {
  if (!IsNonBlank(query)) return -1;
  hits.Clear();
  const std::string folded = FoldCase(query);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (HeadwordMatches(words[i], folded, onlyAtStart)) hits.Append(static_cast<std::int32_t>(i));
  }
  return hits.count();
}

int SearchDictionary(std::string_view query, const FoldedList& words, bool onlyAtStart, GrowList<std::int32_t>& hits) {
  if (!IsNonBlank(query)) return -1;
  hits.Clear();
  MatchHeadwords(words, FoldCase(query), onlyAtStart, hits);
  return hits.count();
}

void MatchHeadwords(const FoldedList& words, std::string_view foldedQuery, bool onlyAtStart,
                    GrowList<std::int32_t>& hits) {
  const std::string_view text = words.text();
  const std::size_t count = words.size();
  const std::size_t n = foldedQuery.size();
  const unsigned char* fold = FoldCaseTable1251();
  if (onlyAtStart || n == 0) {
    const auto first = n > 0 ? static_cast<unsigned char>(foldedQuery[0]) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (n == 0) {
        hits.Append(static_cast<std::int32_t>(i));
        continue;
      }
      // Keeps the comparison inside entry i, so that it cannot run on into the text after it.
      if (words.LengthOf(i) < n) continue;
      const std::size_t start = words.StartOf(i);
      if (fold[static_cast<unsigned char>(text[start])] == first &&
          FoldedEqualAt(fold, text, start + 1, foldedQuery.substr(1))) {
        hits.Append(static_cast<std::int32_t>(i));
      }
    }
    return;
  }
  std::size_t entry = 0;
  for (std::size_t at = FindFolded(text, foldedQuery, 0); at != std::string_view::npos;) {
    entry = words.EntryAt(at, entry);
    const std::size_t start = words.StartOf(entry);
    // The match must end inside the entry it starts in. With an entry of 3 bytes at 10 and a query
    // of 2, a match at 11 ends at 13 and counts; one at 12 would end at 14 and does not.
    if (at >= start && at + n <= start + words.LengthOf(entry)) {
      hits.Append(static_cast<std::int32_t>(entry));
      // Tested before StartOf, so no start is asked for past the last entry.
      if (++entry == count) break;
      at = FindFolded(text, foldedQuery, words.StartOf(entry));  // one hit an entry
    } else {
      at = FindFolded(text, foldedQuery, at + 1);  // across an entry's end
    }
  }
}

void MatchHeadwordsInText(std::string_view text, std::string_view foldedQuery, bool onlyAtStart,
                          const std::function<void(std::int32_t, std::string_view)>& hit) {
  const std::size_t size = text.size();
  // No line holds a line break.
  if (foldedQuery.find_first_of("\r\n") != std::string_view::npos) return;
  std::int32_t index = 0;
  std::size_t lineStart = 0;
  std::size_t lineEnd = std::min(size, FindEitherByte(text, 0, '\r', '\n'));
  // The line after the current one; false past the last.
  auto nextLine = [&] {
    std::size_t next = lineEnd;
    if (next < size && text[next] == '\r' && next + 1 < size && text[next + 1] == '\n') ++next;
    ++next;
    // A break at the very end of the text opens no further line: "a\n" is one line.
    if (next >= size) return false;
    ++index;
    lineStart = next;
    lineEnd = std::min(size, FindEitherByte(text, next, '\r', '\n'));
    return true;
  };
  if (size == 0) return;
  if (foldedQuery.empty()) {
    do hit(index, text.substr(lineStart, lineEnd - lineStart));
    while (nextLine());
    return;
  }
  // A match holds no line break, so it starts inside a line and ends in it.
  for (std::size_t at = FindFolded(text, foldedQuery, 0); at != std::string_view::npos;
       at = FindFolded(text, foldedQuery, lineStart)) {
    // The lines stepped over here hold no match, since at is the first one found from the earlier
    // lineStart; they are walked to keep index and the line bounds right.
    while (at >= lineEnd) {
      if (!nextLine()) return;
    }
    if (!onlyAtStart || at == lineStart) hit(index, text.substr(lineStart, lineEnd - lineStart));
    // One hit a line; and past its start a line can no longer begin with the query.
    if (!nextLine()) return;
  }
}

}  // namespace spravka
