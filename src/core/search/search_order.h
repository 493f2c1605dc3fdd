#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core/book/working_arrays.h"

namespace spravka {

// SearchSortMode: the order of the results list, chosen by the column buttons.
//   0  count, largest first;  ties: title ascending
//   1  count, smallest first; ties: title ascending
//   2  title ascending;       ties: count, largest first
//   3  title descending;      ties: count, largest first
enum SearchSortMode : std::int32_t {
  SortByCountDescending = 0,
  SortByCountAscending = 1,
  SortByTitleAscending = 2,
  SortByTitleDescending = 3,
};

// The mode after a left click on "Тема" (title) and on "Кол." (count).
SearchSortMode NextModeForTitleButton(std::int32_t mode);
SearchSortMode NextModeForCountButton(std::int32_t mode);

// Three-way comparison of the titles of two topics: < 0, 0 (the same title
// for the reader, e.g. differing only in case) or > 0.
using TitleCompare = std::function<int(std::int32_t topicA, std::int32_t topicB)>;

// Sorts the hits in place by mode. Results equal in both keys keep the order
// of their topic indexes, so that one search always lists the same way.
void SortSearchHits(std::span<SearchHit> hits, std::int32_t mode, const TitleCompare& compareTitles);

// The same sort when every topic's title has a place in the title order
// (titles the same for the reader share one): each hit gets one integer key,
// so that sorting compares integers only.
void SortSearchHitsByPlace(std::span<SearchHit> hits, std::int32_t mode, std::span<const std::int32_t> placeOfTopic);

// The title order of the command line, which has no locale collation: 1251
// text compared letter by letter after case folding, in alphabet order
// (punctuation and spaces, digits, Latin, then Cyrillic with ё as е and the
// Ukrainian and Belarusian letters after their nearest Russian ones); texts
// equal so far are ordered by ё after е, then by length.
int CompareTitles1251(std::string_view a, std::string_view b);

}  // namespace spravka
