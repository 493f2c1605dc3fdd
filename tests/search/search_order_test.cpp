#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "core/search/search_order.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;

// A click on the column already sorted by turns its direction, and a click on the other column
// starts it afresh: titles ascending, counts descending. From mode 2 the title button leads to
// descending, while from 0, 1 or 3 it leads to ascending.
TEST(SortModeButtons, Transitions) {
  struct Row {
    std::int32_t from;
    SearchSortMode title;
    SearchSortMode count;
  };
  const Row rows[] = {
      {0, SortByTitleAscending, SortByCountAscending},
      {1, SortByTitleAscending, SortByCountDescending},
      {2, SortByTitleDescending, SortByCountDescending},
      {3, SortByTitleAscending, SortByCountDescending},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NextModeForTitleButton(row.from), row.title) << row.from;
    EXPECT_EQ(NextModeForCountButton(row.from), row.count) << row.from;
  }
}

// Titles of topics 0..5; 0 and 1 differ only in case.
const std::vector<std::string> kTitles = {Cp1251("Яблоня"), Cp1251("яблоня"), Cp1251("Абрикос"),
                                          Cp1251("вишня"),  Cp1251("Ёлка"),   Cp1251("Груша")};

// Takes the hits by value, so the caller's rows stay unsorted for the next mode. The comparison
// receives topic numbers, not positions in the list, and looks the titles up by them.
std::vector<std::int32_t> Sorted(std::vector<SearchHit> hits, std::int32_t mode) {
  SortSearchHits(hits, mode, [](std::int32_t a, std::int32_t b) {
    return CompareTitles1251(kTitles[static_cast<std::size_t>(a)], kTitles[static_cast<std::size_t>(b)]);
  });
  std::vector<std::int32_t> topics;
  for (const SearchHit& hit : hits) topics.push_back(hit.topic);
  return topics;
}

// Mode 3 is not mode 2 read backwards: topics 1 and 0 have equal titles and stay in the order 1, 0
// in both, because their counts 5 and 2 are compared the same way.
TEST(SortSearchHits, FourModesWithTitlesDifferingInCase) {
  // topic, count
  const std::vector<SearchHit> hits = {{0, 2}, {1, 5}, {2, 2}, {3, 7}, {4, 2}, {5, 1}};
  struct Row {
    std::int32_t mode;
    std::vector<std::int32_t> topics;
  };
  const Row rows[] = {
      // count down; equal counts by title: Абрикос, Ёлка, Яблоня
      {0, {3, 1, 2, 4, 0, 5}},
      // count up; equal counts by title
      {1, {5, 2, 4, 0, 1, 3}},
      // title up: Абрикос, вишня, Груша, Ёлка, яблоня(5) before Яблоня(2) as equal titles go by count
      {2, {2, 3, 5, 4, 1, 0}},
      // title down; equal titles still by count, largest first
      {3, {1, 0, 4, 5, 3, 2}},
  };
  for (const Row& row : rows) EXPECT_EQ(Sorted(hits, row.mode), row.topics) << "mode " << row.mode;
}

// The topic number is the last key and rises even when titles descend. It makes the order
// complete, so the result does not depend on the order in which hits arrive.
TEST(SortSearchHits, EqualInBothKeysGoByTopicAndEmptyIsFine) {
  EXPECT_EQ(Sorted({{1, 3}, {0, 3}}, 2), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(Sorted({{1, 3}, {0, 3}}, 3), (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(Sorted({}, 0).empty());
}

// Sorting by places gives the order of sorting with the titles compared,
// in every mode: counts and places with many ties, and extreme values.
TEST(SortSearchHitsByPlace, OrdersAsTheComparisonOfTitles) {
  std::mt19937 random(31);
  for (int round = 0; round < 300; ++round) {
    const int topics = std::uniform_int_distribution<int>(0, 60)(random);
    std::vector<std::int32_t> places(static_cast<std::size_t>(topics));
    const int distinct = std::uniform_int_distribution<int>(1, 8)(random);
    for (std::int32_t& place : places) place = std::uniform_int_distribution<std::int32_t>(0, distinct)(random);
    if (round % 10 == 0 && topics > 0) places[0] = INT32_MAX;
    std::vector<SearchHit> hits;
    for (std::int32_t topic = 0; topic < topics; ++topic) {
      if (random() % 3 == 0) continue;
      std::int32_t count = std::uniform_int_distribution<std::int32_t>(1, 4)(random);
      if (round % 7 == 0 && topic == 1) count = INT32_MAX;
      hits.push_back({topic, count});
    }
    // Half the rounds in topic order, as a search gives them; the others mixed, as a list already sorted.
    if (round % 2 == 0) std::shuffle(hits.begin(), hits.end(), random);
    for (const std::int32_t mode : {0, 1, 2, 3, 9}) {
      std::vector<SearchHit> expected = hits;
      SortSearchHits(expected, mode, [&places](std::int32_t a, std::int32_t b) {
        const std::int32_t pa = places[static_cast<std::size_t>(a)];
        const std::int32_t pb = places[static_cast<std::size_t>(b)];
        return pa < pb ? -1 : (pa > pb ? 1 : 0);
      });
      std::vector<SearchHit> got = hits;
      SortSearchHitsByPlace(got, mode, places);
      ASSERT_EQ(got.size(), expected.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].topic, expected[i].topic) << "round " << round << " mode " << mode << " line " << i;
        ASSERT_EQ(got[i].count, expected[i].count);
      }
    }
  }
}

// Letters follow the alphabet, not their codes: in code page 1251 ё, ґ and і lie below а, yet ё
// sorts between е and ж, ґ before д and і after и. Latin comes before Cyrillic. Digits compare one
// by one, so "2 сорта" follows "10 сортов" because 2 is greater than 1.
TEST(CompareTitles1251, RussianCaseInsensitiveOrder) {
  struct Row {
    const char* a;
    const char* b;
    int expected;
  };
  const Row rows[] = {
      {"Яблоня", "яблоня", 0},   {"ЯБЛОНЯ", "яблоня", 0}, {"абрикос", "Яблоня", -1}, {"Груша", "вишня", 1},
      {"ёлка", "елка", 1},       {"Ёлка", "ёлка", 0},     {"елка", "ёлочка", -1},    {"ёж", "жук", -1},
      {"дом", "дома", -1},       {"Zebra", "apple", 1},   {"zebra", "арбуз", -1},    {"2 сорта", "10 сортов", 1},
      {"сад", "сад огород", -1}, {"", "а", -1},           {"ґанок", "дім", -1},      {"іва", "ива", 1},
  };
  for (const Row& row : rows) {
    const int got = CompareTitles1251(Cp1251(row.a), Cp1251(row.b));
    // Reduces the result to its sign, as its size is of no interest: -5 gives 0 - 1 = -1.
    EXPECT_EQ((got > 0) - (got < 0), row.expected) << row.a << " / " << row.b;
    // Swapping the titles must reverse the sign, otherwise a sort using this comparison has no
    // defined order.
    const int back = CompareTitles1251(Cp1251(row.b), Cp1251(row.a));
    EXPECT_EQ((back > 0) - (back < 0), -row.expected) << row.b << " / " << row.a;
  }
}

}  // namespace
}  // namespace spravka
