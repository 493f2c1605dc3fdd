/*
 * Checks the pattern search over crossword words: which indexes it puts into the caller's hit
 * list, in which order, and what it returns. The result is the number of hits, or -1 for a blank
 * pattern. The same hit list is passed to several searches in a row, because each real search must
 * replace the earlier hits while a refused one must leave them alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/book/codepage.h"
#include "core/crossword/cross_search.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;

// The search compares bytes, so the words are turned from UTF-8 into 1251, where `кот` is three
// bytes and `+` can stand for one letter.
StringList Words(std::initializer_list<const char*> utf8) {
  StringList words;
  for (const char* word : utf8) words.push_back(Cp1251(word));
  return words;
}

std::vector<std::int32_t> Hits(const GrowList<std::int32_t>& hits) { return {hits.begin(), hits.end()}; }

// Every pattern below runs against this list; the numbers are its indexes.
const StringList& SmallList() {
  static const StringList words = Words({
      "кот",   // 0
      "кит",   // 1
      "крот",  // 2
      "кт",    // 3
      "кат",   // 4
      "КОТ",   // 5
      " кот",  // 6
      "ёж",    // 7
      "ЁЖ",    // 8
      "Кот",   // 9
      "",      // 10
      "к+т",   // 11
      "abc",   // 12
      "ABC",   // 13
      "кот ",  // 14
      "слон",  // 15
  });
  return words;
}

struct PatternCase {
  const char* pattern;
  std::vector<std::int32_t> expected;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class PatternTable : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTable, FindsTheWordsInFileOrder) {
  // Starts at 4, fewer than the six or eight hits of some patterns, so those cases also make the
  // list grow.
  GrowList<std::int32_t> hits(4);
  const std::int32_t n = FindCrossWords(Cp1251(GetParam().pattern), SmallList(), hits);
  EXPECT_EQ(Hits(hits), GetParam().expected);
  EXPECT_EQ(n, static_cast<std::int32_t>(GetParam().expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Patterns, PatternTable,
                         ::testing::Values(
                             // '+' is one letter: not none (кт), not two (крот); case folded both ways.
                             PatternCase{"к+т", {0, 1, 4, 5, 9, 11}}, PatternCase{"К+Т", {0, 1, 4, 5, 9, 11}},
                             // Every word of exactly three bytes, blanks and '+' included.
                             PatternCase{"+++", {0, 1, 4, 5, 9, 11, 12, 13}},
                             // Without '+': the words equal to it apart from letter case.
                             PatternCase{"кот", {0, 5, 9}}, PatternCase{"КоТ", {0, 5, 9}},
                             // Blanks are not trimmed: a leading or trailing blank must be there too.
                             PatternCase{" кот", {6}}, PatternCase{" +++", {6}}, PatternCase{"кот ", {14}},
                             PatternCase{"++++", {2, 6, 14, 15}},
                             // Ё folds to ё like any other capital.
                             PatternCase{"Ёж", {7, 8}}, PatternCase{"+Ж", {7, 8}}, PatternCase{"aBc", {12, 13}},
                             // '+' in a word is an ordinary byte, matched only by '+' or by itself.
                             PatternCase{"к++", {0, 1, 4, 5, 9, 11}}, PatternCase{"+++++", {}},
                             PatternCase{"собака", {}}, PatternCase{"+", {}}));

// The first search leaves six hits. Each blank pattern must return -1, which differs from the 0 of
// a search without matches, and the six must still be there.
TEST(FindCrossWords, BlankPatternLeavesTheHitsAsTheyWere) {
  GrowList<std::int32_t> hits(4);
  ASSERT_EQ(FindCrossWords(Cp1251("к+т"), SmallList(), hits), 6);
  for (const std::string& blank : {std::string(), std::string(" "), std::string("\t \r\n"), std::string("\v\f")}) {
    EXPECT_EQ(FindCrossWords(blank, SmallList(), hits), -1) << '"' << blank << '"';
    EXPECT_EQ(Hits(hits), (std::vector<std::int32_t>{0, 1, 4, 5, 9, 11}));
  }
}

// The counts go from 8 to 1 to 0, so hits left over from a longer result would show.
TEST(FindCrossWords, EachSearchReplacesThePreviousHits) {
  GrowList<std::int32_t> hits(4);
  ASSERT_EQ(FindCrossWords(Cp1251("+++"), SmallList(), hits), 8);
  EXPECT_EQ(FindCrossWords(Cp1251("слон"), SmallList(), hits), 1);
  EXPECT_EQ(Hits(hits), std::vector<std::int32_t>{15});
  EXPECT_EQ(FindCrossWords(Cp1251("нет"), SmallList(), hits), 0);
  EXPECT_EQ(hits.count(), 0);
}

TEST(FindCrossWords, EveryByteValueIsMatchedByPlusAndByItsFoldedForm) {
  StringList words;
  // Word b is the single byte b, so the index of a hit is also its byte value. The
  // count-and-character constructor is needed to hold the zero byte.
  for (int b = 0; b < 256; ++b) words.push_back(std::string(1, static_cast<char>(b)));
  GrowList<std::int32_t> hits(2);
  EXPECT_EQ(FindCrossWords("+", words, hits), 256);
  for (int b = 0; b < 256; ++b) {
    // As a pattern, `+` matches all 256 words, not just those with the same folded form.
    if (b == '+') continue;
    const std::string pattern(1, static_cast<char>(b));
    if (FindCrossWords(pattern, words, hits) < 0) continue;  // the blank bytes
    std::vector<std::int32_t> expected;
    // Counting upward gives the expected hits in list order. For the pattern `a` they are 65 and
    // 97, the two cases of the letter.
    for (int c = 0; c < 256; ++c) {
      if (FoldCase1251(static_cast<unsigned char>(c)) == FoldCase1251(static_cast<unsigned char>(b))) {
        expected.push_back(c);
      }
    }
    EXPECT_EQ(Hits(hits), expected) << "byte " << b;
  }
}

// The word дом stands at the odd indexes, so hit i must be 2 * i + 1, up to 4999 for hit 2499.
// With 2500 hits the list has to grow from 1000 without losing or reordering what it holds.
TEST(FindCrossWords, ManyHitsGrowTheArrayAndKeepTheOrder) {
  StringList words;
  for (int i = 0; i < 5000; ++i) words.push_back(i % 2 ? Cp1251("дом") : Cp1251("лес"));
  GrowList<std::int32_t> hits(1000);
  ASSERT_EQ(FindCrossWords(Cp1251("Д+М"), words, hits), 2500);
  EXPECT_GE(hits.capacity(), 2501);
  for (std::int32_t i = 0; i < hits.count(); ++i) EXPECT_EQ(hits[i], 2 * i + 1);
}

}  // namespace
}  // namespace spravka
