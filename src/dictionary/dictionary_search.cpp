/*
 * Looks up headwords by a case-insensitive comparison of 1251 bytes, either at their start or
 * anywhere inside. The query is folded once per search, the headwords byte by byte through the
 * table as they are compared.
 */
#include "dictionary/dictionary_search.h"

#include <string>

#include "app/codepage.h"
#include "app/is_non_blank.h"

namespace spravka {
namespace {

// Compares folded headword bytes at `at` with the folded query.
bool FoldedEqualAt(const unsigned char* fold, std::string_view headword, std::size_t at, std::string_view query) {
  for (std::size_t k = 0; k < query.size(); ++k) {
    // The cast keeps bytes above 0x7F from becoming negative indexes where char is signed.
    if (fold[static_cast<unsigned char>(headword[at + k])] != static_cast<unsigned char>(query[k])) return false;
  }
  return true;
}

}  // namespace

// The query must be folded already; only the headword is folded here.
bool HeadwordMatches(std::string_view headword, std::string_view foldedQuery, bool onlyAtStart) {
  const std::size_t length = foldedQuery.size();
  if (headword.size() < length) return false;
  const unsigned char* fold = FoldCaseTable1251();
  if (onlyAtStart) return FoldedEqualAt(fold, headword, 0, foldedQuery);
  // An empty query has no first byte to read below.
  if (length == 0) return true;
  const auto first = static_cast<unsigned char>(foldedQuery.front());
  // The last start that leaves room for the query: 5 bytes and a query of 3 give starts 0 to 2.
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
  const auto count = static_cast<std::int32_t>(words.size());
  for (std::int32_t i = 0; i < count; ++i) {
    if (HeadwordMatches(words[static_cast<std::size_t>(i)], folded, onlyAtStart)) hits.Append(i);
  }
  return hits.count();
}

}  // namespace spravka
