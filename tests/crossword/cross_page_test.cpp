/*
 * Checks how a word's index leads to the path of its page and the text to look for there.
 * CrossTargetOf must give both together or nothing, whichever of the lists is too short.
 */
#include <gtest/gtest.h>

#include "core/crossword/cross_page.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;

// The page name goes in unchanged, as 1251 bytes, between a fixed directory and extension.
TEST(CrossPagePath, NamesTheFileUnderThePageDirectory) {
  EXPECT_EQ(CrossPagePath("kr01"), "\\data\\page\\kr01.htm");
  EXPECT_EQ(CrossPagePath(Cp1251("сад")), Cp1251("\\data\\page\\сад.htm"));
}

struct TargetCase {
  const char* what;
  std::int32_t word;
  bool hasPage;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.what; }

class CrossTargetTable : public ::testing::TestWithParam<TargetCase> {};

// text.cd has one line fewer than cross.cd, page.cd two fewer.
CrossLists ShortLists() {
  CrossLists lists;
  lists.CrossWords = {Cp1251("КОТ"), Cp1251("ПЁС"), Cp1251("СОМ"), Cp1251("ЁЖ"), Cp1251("ЛИС")};
  lists.CrossTexts = {Cp1251("кот"), Cp1251("Пёс"), Cp1251("сом в реке"), Cp1251("ёж")};
  lists.CrossPages = {"kr01", "", "kr02"};
  return lists;
}

TEST_P(CrossTargetTable, GivesThePageAndTextOrNothing) {
  const CrossLists lists = ShortLists();
  const auto target = CrossTargetOf(lists, GetParam().word);
  ASSERT_EQ(target.has_value(), GetParam().hasPage) << GetParam().what;
  // Leaving here keeps the indexing below in range; -1 cast to size_t would become a huge index.
  if (!target) return;
  const auto w = static_cast<std::size_t>(GetParam().word);
  EXPECT_EQ(target->pagePath, CrossPagePath(lists.CrossPages[w]));
  EXPECT_EQ(target->text, lists.CrossTexts[w]);
}

INSTANTIATE_TEST_SUITE_P(
    Words, CrossTargetTable,
    ::testing::Values(TargetCase{"first word", 0, true}, TargetCase{"empty line of page.cd", 1, false},
                      TargetCase{"text with blanks", 2, true}, TargetCase{"beyond the end of page.cd", 3, false},
                      TargetCase{"beyond the end of both", 4, false}, TargetCase{"negative index", -1, false},
                      TargetCase{"far beyond every list", 1000000, false}));

// The reverse of ShortLists: word 1 has page p2 but no text, and a page alone is not enough for a
// target.
TEST(CrossTargetOf, TextListShorterThanPageList) {
  CrossLists lists;
  lists.CrossWords = {"a", "b"};
  lists.CrossTexts = {"a"};
  lists.CrossPages = {"p1", "p2"};
  EXPECT_TRUE(CrossTargetOf(lists, 0).has_value());
  EXPECT_FALSE(CrossTargetOf(lists, 1).has_value());
}

}  // namespace
}  // namespace spravka
