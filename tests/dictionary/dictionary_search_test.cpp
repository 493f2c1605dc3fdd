/*
 * These tests check which entries a dictionary query finds, as zero-based positions in the word
 * list, and what the search returns. Texts are written in UTF-8 and turned into Windows-1251
 * before they reach the search. Most cases are rows of a table run through one helper, which
 * starts with a fresh hit list. The tests on blank queries, repeated searches and growth keep a
 * list of their own, since they check what a search does to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/book/grow_array.h"
#include "core/dictionary/dictionary_search.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;
using Hits = std::vector<std::int32_t>;

StringList Words(std::initializer_list<const char*> utf8) {
  StringList words;
  for (const char* w : utf8) words.push_back(Cp1251(w));
  return words;
}

// Copies the hits into a vector so that they can be compared with a literal list. The returned
// number goes out separately through count, so a test can check that the two agree.
Hits Search(const StringList& words, const char* query, bool onlyAtStart, int* count = nullptr) {
  GrowList<std::int32_t> hits(1000);
  const int n = SearchDictionary(Cp1251(query), words, onlyAtStart, hits);
  if (count) *count = n;
  return Hits(hits.begin(), hits.end());
}

TEST(SearchDictionary, ThreeHeadwords) {
  // In lower case the words are "абажур", "баобаб" and "кабан". The query "аб" stands at offset 0,
  // 4 and 1 in them, so a search anywhere gives {0, 1, 2} and one at the start gives {0}.
  const StringList words = Words({"Абажур", "Баобаб", "Кабан"});
  const struct {
    const char* query;
    bool onlyAtStart;
    Hits hits;
  } cases[] = {
      {"аб", true, {0}},     {"аб", false, {0, 1, 2}}, {"АБ", true, {0}},       {"АБ", false, {0, 1, 2}},
      {"Аб", true, {0}},     {" аб", true, {}},        {" аб", false, {}},      {"аб ", false, {}},
      {"абажуры", true, {}}, {"абажуры", false, {}},   {"абажур", true, {0}},   {"бан", true, {}},
      {"бан", false, {2}},   {"баоб", true, {1}},      {"б", false, {0, 1, 2}}, {"б", true, {1}},
      {"я", false, {}},
  };
  for (const auto& c : cases) {
    int count = 0;
    EXPECT_EQ(Search(words, c.query, c.onlyAtStart, &count), c.hits) << c.query << ' ' << c.onlyAtStart;
    EXPECT_EQ(count, static_cast<int>(c.hits.size())) << c.query;
  }
}

TEST(SearchDictionary, OnlyCaseIsFolded) {
  const StringList words = Words({"Ёж", "Ежевика", "Капельный полив", "Sweet-pea", "Мульча", "ЧЕСНОК"});
  const struct {
    const char* query;
    bool onlyAtStart;
    Hits hits;
  } cases[] = {
      {"ёж", true, {0}},  // Ё folds to ё
      {"еж", true, {1}},  // ё is not е
      {"ЁЖ", false, {0}},
      {"полив", true, {}},  // the start of the line, not of each word
      {"полив", false, {2}},
      {"ный по", false, {2}},  // inner spaces take part
      {"капельный  полив", false, {}},
      {"капельныйполив", false, {}},
      {"sweet pea", false, {}},  // punctuation is not removed
      {"SWEET-PEA", true, {3}},
      {"чеснок", true, {5}},
      {"ульч", false, {4}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search(words, c.query, c.onlyAtStart), c.hits) << c.query;
}

TEST(SearchDictionary, BlankQueryChangesNothing) {
  const StringList words = Words({"Абажур", "Баобаб"});
  GrowList<std::int32_t> hits(1000);
  ASSERT_EQ(SearchDictionary(Cp1251("б"), words, false, hits), 2);
  // A blank query returns -1 and keeps the hits of the search before it. A query that finds
  // nothing returns 0, so callers can tell the two apart.
  for (const char* blank : {"", " ", "   ", "\t", "\r\n", " \t \n"}) {
    EXPECT_EQ(SearchDictionary(blank, words, false, hits), -1) << '"' << blank << '"';
    EXPECT_EQ(Hits(hits.begin(), hits.end()), (Hits{0, 1}));
  }
  // The no-break space is not white space.
  EXPECT_EQ(SearchDictionary("\xA0", words, false, hits), 0);
}

TEST(SearchDictionary, ASecondSearchReplacesTheHits) {
  const StringList words = Words({"Абажур", "Баобаб", "Кабан"});
  GrowList<std::int32_t> hits(1000);
  ASSERT_EQ(SearchDictionary(Cp1251("аб"), words, false, hits), 3);
  EXPECT_EQ(SearchDictionary(Cp1251("кабан"), words, true, hits), 1);
  EXPECT_EQ(Hits(hits.begin(), hits.end()), (Hits{2}));
  // A real query without a match empties the list, unlike a blank one.
  EXPECT_EQ(SearchDictionary(Cp1251("щ"), words, false, hits), 0);
  EXPECT_EQ(hits.count(), 0);
}

TEST(SearchDictionary, HitsGrowPastTheirFirstCapacity) {
  StringList words;
  // Odd positions hold "Роза", so 1250 of the 2500 words match, at 1, 3, up to 2499. That is hit r
  // at 2 * r + 1.
  for (int i = 0; i < 2500; ++i) words.push_back(Cp1251(i % 2 ? "Роза" : "Пион"));
  GrowList<std::int32_t> hits(1000);
  ASSERT_EQ(SearchDictionary(Cp1251("роз"), words, true, hits), 1250);
  EXPECT_GE(hits.capacity(), 2000);
  for (std::int32_t r = 0; r < hits.count(); ++r) ASSERT_EQ(hits[r], 2 * r + 1);
}

TEST(HeadwordMatches, EmptyAndShortHeadwords) {
  // HeadwordMatches gets a query that is already in lower case and folds only the headword. A
  // headword shorter than the query cannot match in either mode.
  const std::string q = Cp1251("аб");
  EXPECT_FALSE(HeadwordMatches("", q, true));
  EXPECT_FALSE(HeadwordMatches("", q, false));
  EXPECT_FALSE(HeadwordMatches(Cp1251("А"), q, true));
  EXPECT_FALSE(HeadwordMatches(Cp1251("А"), q, false));
  EXPECT_TRUE(HeadwordMatches(Cp1251("АБ"), q, true));
  EXPECT_TRUE(HeadwordMatches(Cp1251("ХАБ"), q, false));
}

}  // namespace
}  // namespace spravka
