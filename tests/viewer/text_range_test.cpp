/*
 * Checks TextRange, a pair of offsets over a plain string or over a page view, and the character
 * rules for matching text on a page. The range cases move, search or bookmark a range and compare
 * offsets, the end being the offset just past the last character. The rule cases compare
 * PageMatchRules with the book's own 1251 folding and with sample characters of several scripts.
 */
#include "ui/page/text_range.h"
#include "gui/web_profile.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/book/codepage.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using Unit = TextRange::Unit;
using EndPoint = TextRange::EndPoint;

TEST(TextRangeMoves, KeepTheEndsInsideTheTextAndInOrder) {
  const QString document = QStringLiteral("0123456789");
  TextRange range = TextRange::OverText(document);
  ASSERT_EQ(range.documentEnd(), 10);
  // The same range runs through all the steps, so each expectation rests on the moves before it.
  // Start +3 and end -2 turn 0..10 into 3..8, which is 34567.
  range.MoveStart(Unit::Character, 3);
  range.MoveEnd(Unit::Character, -2);
  EXPECT_EQ(range.text(), QStringLiteral("34567"));
  range.MoveStart(Unit::Character, 100);  // past the end: the end follows
  EXPECT_EQ(range.start(), 10);
  EXPECT_EQ(range.end(), 10);
  range.MoveStart(Unit::TextEdit, -1);
  EXPECT_EQ(range.start(), 0);
  range.MoveEnd(Unit::Character, -100);
  EXPECT_EQ(range.end(), 0);
  range.MoveEnd(Unit::TextEdit, 1);
  EXPECT_EQ(range.end(), 10);
  range.MoveStart(Unit::Character, -5);
  EXPECT_EQ(range.start(), 0);

  TextRange other = range;
  ASSERT_TRUE(other.MoveToBookmark({4, 6}));
  // StartToEnd moves this range's start to the other's end: 0..10 becomes 6..10. EndToStart below
  // then puts the end at 4, and the start may not stay behind at 6.
  range.SetEndPoint(EndPoint::StartToEnd, other);
  EXPECT_EQ(range.text(), QStringLiteral("6789"));
  range.SetEndPoint(EndPoint::EndToStart, other);  // before the start: the start follows
  EXPECT_EQ(range.start(), 4);
  EXPECT_EQ(range.end(), 4);
  range.MoveStart(Unit::TextEdit, -1);
  range.SetEndPoint(EndPoint::EndToEnd, other);
  range.SetEndPoint(EndPoint::StartToStart, other);
  EXPECT_EQ(range.GetBookmark(), (TextBookmark{4, 6}));
}

TEST(TextRangeBookmarks, RestoreAFoundStretchAndRefuseOnesThatDoNotFit) {
  const QString document = QStringLiteral("лук и ещё лук");
  TextRange range = TextRange::OverText(document);
  // The backward search takes the last match, at 10..13, not the one at 0..3, and the capital
  // letters of the query match small ones.
  ASSERT_TRUE(range.FindText(QStringLiteral("ЛУК"), TextFindOptions{.backward = true}));
  const TextBookmark found = range.GetBookmark();
  EXPECT_EQ(found, (TextBookmark{10, 13}));
  TextRange again = TextRange::OverText(document);
  ASSERT_TRUE(again.MoveToBookmark(found));
  EXPECT_EQ(again.text(), QStringLiteral("лук"));
  // Besides the default bookmark, one has its ends reversed and one ends at 14 in a text of 13
  // characters. A refused bookmark must leave the range where it was.
  for (const TextBookmark bad : {TextBookmark{}, TextBookmark{5, 2}, TextBookmark{10, 14}}) {
    EXPECT_FALSE(again.MoveToBookmark(bad));
    EXPECT_EQ(again.GetBookmark(), found);
  }
}

TEST(TextRangeFind, LeavesTheRangeAsItWasWhenNothingIsFound) {
  const QString document = QStringLiteral("Ёлка у дома");
  TextRange range = TextRange::OverText(document);
  range.MoveStart(Unit::Character, 1);
  // With the start at 1 the first letter lies outside the range, so the word must not match until
  // the start is back at 0.
  EXPECT_FALSE(range.FindText(QStringLiteral("ёлка"), {}));
  EXPECT_EQ(range.GetBookmark(), (TextBookmark{1, 11}));
  EXPECT_FALSE(range.FindText(QString(), {}));
  range.MoveStart(Unit::TextEdit, -1);
  ASSERT_TRUE(range.FindText(QStringLiteral("ёлка"), {}));
  EXPECT_EQ(range.text(), QStringLiteral("Ёлка"));
}

TEST(TextRangeCopies, FailOnceTheViewIsGone) {
  auto view = std::make_unique<PageView>(test::WebProfile());
  const TextRange range = TextRange::OverPage(view.get());
  EXPECT_TRUE(range.Duplicate().has_value());
  view.reset();
  EXPECT_FALSE(range.Duplicate().has_value());
  EXPECT_TRUE(TextRange::OverText(QStringLiteral("сад")).Duplicate().has_value());
  EXPECT_EQ(TextRange::OverText(QStringLiteral("сад")).text(), QStringLiteral("сад"));
}

// The view folds every letter of the book's code page as the book's own
// folding does, and knows its letters and digits as word characters.
TEST(PageMatchRules, AgreeWithTheBookFoldingForEvery1251Character) {
  const TextMatchRules& rules = PageMatchRules();
  // The counter is an int because an unsigned char would wrap to 0 after 255 and the loop would
  // not end.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(rules.fold(Cp1251ToUnicode(byte)), Cp1251ToUnicode(FoldCase1251(byte))) << "byte " << b;
    if (IsLetterOrDigit1251(byte)) {
      EXPECT_TRUE(rules.isWordChar(Cp1251ToUnicode(byte))) << "byte " << b;
    }
  }
}

TEST(PageMatchRules, KnowWordCharactersOfAnyScript) {
  const TextMatchRules& rules = PageMatchRules();
  for (const char32_t c : {U'я', U'Ё', U'7', U'z', U'ß', U'λ', U'٣', U'\u0301', U'\U0001D400'}) {
    EXPECT_TRUE(rules.isWordChar(c)) << static_cast<unsigned>(c);
  }
  for (const char32_t c : {U' ', U'\u00A0', U',', U'-', U'«', U'\u2029', U'\uFFFC', U'_'}) {
    EXPECT_FALSE(rules.isWordChar(c)) << static_cast<unsigned>(c);
  }
  EXPECT_EQ(rules.fold(u'Ä'), u'ä');
  EXPECT_EQ(rules.fold(u'Ѣ'), u'ѣ');
  EXPECT_EQ(rules.fold(u'Λ'), u'Λ');  // Greek is left as it is
}

}  // namespace
}  // namespace spravka
