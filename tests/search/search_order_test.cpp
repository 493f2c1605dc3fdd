#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/search/search_order.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;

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

std::vector<std::int32_t> Sorted(std::vector<SearchHit> hits, std::int32_t mode) {
  SortSearchHits(hits, mode, [](std::int32_t a, std::int32_t b) {
    return CompareTitles1251(kTitles[static_cast<std::size_t>(a)], kTitles[static_cast<std::size_t>(b)]);
  });
  std::vector<std::int32_t> topics;
  for (const SearchHit& hit : hits) topics.push_back(hit.topic);
  return topics;
}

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

TEST(SortSearchHits, EqualInBothKeysGoByTopicAndEmptyIsFine) {
  EXPECT_EQ(Sorted({{1, 3}, {0, 3}}, 2), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(Sorted({{1, 3}, {0, 3}}, 3), (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(Sorted({}, 0).empty());
}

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
    EXPECT_EQ((got > 0) - (got < 0), row.expected) << row.a << " / " << row.b;
    const int back = CompareTitles1251(Cp1251(row.b), Cp1251(row.a));
    EXPECT_EQ((back > 0) - (back < 0), -row.expected) << row.b << " / " << row.a;
  }
}

}  // namespace
}  // namespace spravka
