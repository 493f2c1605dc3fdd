#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/book/book_lists.h"
#include "core/book/grow_array.h"

namespace spravka {

// Whether a headword matches a query that is already case-folded. Only the
// case is folded: no trimming, no ё/е folding, no removal of punctuation.
// Only at start, the query must be a prefix of the whole headword line.
// Query "аб": "Абажур" matches at the start; "Баобаб" and "Кабан" only anywhere.
bool HeadwordMatches(std::string_view headword, std::string_view foldedQuery, bool onlyAtStart);

// SearchDictionary over the headword list (1251). Empties hits, then appends
// the entry index of every matching headword in list order, and returns
// their number. A blank query returns -1 and leaves hits as they were.
int SearchDictionary(std::string_view query, const StringList& words, bool onlyAtStart, GrowList<std::int32_t>& hits);
// The same over the headwords as loaded for searching, as the viewer and spravka-cli search.
int SearchDictionary(std::string_view query, const FoldedList& words, bool onlyAtStart, GrowList<std::int32_t>& hits);

// Appends the index of every entry that matches the folded query, in list
// order: a prefix of the entry, or anywhere in it. The buffer is scanned, folded as it is read,
// for the query in one pass; each hit is then placed in its entry.
void MatchHeadwords(const FoldedList& words, std::string_view foldedQuery, bool onlyAtStart,
                    GrowList<std::int32_t>& hits);

// The same straight over a list file's text as read, folded on the fly (the
// command line reads a list once): hit(index, line) for every matching
// line, in order, lines split as SplitListLines splits them.
void MatchHeadwordsInText(std::string_view text, std::string_view foldedQuery, bool onlyAtStart,
                          const std::function<void(std::int32_t, std::string_view)>& hit);

}  // namespace spravka
