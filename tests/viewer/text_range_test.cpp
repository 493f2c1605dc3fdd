#include "viewer/text_range.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "app/codepage.h"
#include "viewer/page_view.h"

namespace spravka {
namespace {

using Unit = TextRange::Unit;
using EndPoint = TextRange::EndPoint;

QString LongPage(int paragraphs, int target, const QString& word) {
  QString html = QStringLiteral("<html><body>");
  for (int i = 0; i < paragraphs; ++i) {
    html += QStringLiteral("<p>Абзац %1 о грядках и посадках.").arg(i);
    if (i == target) html += QLatin1Char(' ') + word;
    html += QStringLiteral("</p>");
  }
  return html + QStringLiteral("</body></html>");
}

TEST(TextRangeText, HasOneCharacterPerDocumentPosition) {
  QTextDocument document;
  document.setHtml(
      QStringLiteral("<p>Сад<br>огород&nbsp;и</p><table><tr><td>ель</td><td>дуб</td></tr></table>"
                     "<p><img src=\"x.png\">клён</p>"));
  const TextRange range = TextRange::OverDocument(&document);
  EXPECT_EQ(range.start(), 0);
  EXPECT_EQ(range.end(), document.characterCount() - 1);
  const QString text = range.text();
  ASSERT_EQ(text.size(), document.characterCount() - 1);
  for (int p = 0; p < text.size(); ++p) {
    const QChar c = document.characterAt(p);
    const bool separator = c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
    EXPECT_EQ(text.at(p), separator ? QChar(QChar::ParagraphSeparator) : c) << p;
  }
  EXPECT_TRUE(text.contains(QStringLiteral("огород\u00A0и")));
  EXPECT_TRUE(text.contains(QChar(QChar::LineSeparator)));
}

TEST(TextRangeMoves, KeepTheEndsInsideTheTextAndInOrder) {
  QTextDocument document;
  document.setPlainText(QStringLiteral("0123456789"));
  TextRange range = TextRange::OverDocument(&document);
  ASSERT_EQ(range.documentEnd(), 10);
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
  QTextDocument document;
  document.setPlainText(QStringLiteral("лук и ещё лук"));
  TextRange range = TextRange::OverDocument(&document);
  ASSERT_TRUE(range.FindText(QStringLiteral("ЛУК"), TextFindOptions{.backward = true}));
  const TextBookmark found = range.GetBookmark();
  EXPECT_EQ(found, (TextBookmark{10, 13}));
  TextRange again = TextRange::OverDocument(&document);
  ASSERT_TRUE(again.MoveToBookmark(found));
  EXPECT_EQ(again.text(), QStringLiteral("лук"));
  for (const TextBookmark bad : {TextBookmark{}, TextBookmark{5, 2}, TextBookmark{10, 14}}) {
    EXPECT_FALSE(again.MoveToBookmark(bad));
    EXPECT_EQ(again.GetBookmark(), found);
  }
}

TEST(TextRangeFind, LeavesTheRangeAsItWasWhenNothingIsFound) {
  QTextDocument document;
  document.setPlainText(QStringLiteral("Ёлка у дома"));
  TextRange range = TextRange::OverDocument(&document);
  range.MoveStart(Unit::Character, 1);
  EXPECT_FALSE(range.FindText(QStringLiteral("ёлка"), {}));
  EXPECT_EQ(range.GetBookmark(), (TextBookmark{1, 11}));
  EXPECT_FALSE(range.FindText(QString(), {}));
  range.MoveStart(Unit::TextEdit, -1);
  ASSERT_TRUE(range.FindText(QStringLiteral("ёлка"), {}));
  EXPECT_EQ(range.text(), QStringLiteral("Ёлка"));
}

TEST(TextRangeCopies, FailOnceTheDocumentIsGone) {
  auto document = std::make_unique<QTextDocument>();
  document->setPlainText(QStringLiteral("сад"));
  const TextRange range = TextRange::OverDocument(document.get());
  EXPECT_TRUE(range.Duplicate().has_value());
  document.reset();
  EXPECT_FALSE(range.Duplicate().has_value());
  EXPECT_EQ(range.text(), QStringLiteral("сад"));  // the text read stays readable
}

// The view folds every letter of the book's code page as the book's own
// folding does, and knows its letters and digits as word characters.
TEST(PageMatchRules, AgreeWithTheBookFoldingForEvery1251Character) {
  const TextMatchRules& rules = PageMatchRules();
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

class TextRangeInView : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.resize(400, 300);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }
  // The top of the line of a position, in viewport coordinates.
  int LineTop(int position) {
    QTextCursor cursor(view_.document());
    cursor.setPosition(position);
    return view_.cursorRect(cursor).top();
  }
  PageView view_;  // set directly with setHtml, no book behind it
};

TEST_F(TextRangeInView, ScrollPutsTheLineOfTheStartAtTheTop) {
  view_.setHtml(LongPage(200, 120, QStringLiteral("крыжовник")));
  TextRange range = TextRange::OverDocument(view_.document());
  ASSERT_TRUE(range.FindText(QStringLiteral("крыжовник"), {}));
  range.ScrollIntoView(&view_);
  EXPECT_GT(view_.verticalScrollBar()->value(), 0);
  EXPECT_NEAR(LineTop(range.start()), 0, 1);
}

TEST_F(TextRangeInView, SelectMakesTheStretchTheSelection) {
  view_.setHtml(LongPage(5, 3, QStringLiteral("крыжовник")));
  TextRange range = TextRange::OverDocument(view_.document());
  ASSERT_TRUE(range.FindText(QStringLiteral("КРЫЖОВНИК"), {}));
  range.Select(&view_);
  EXPECT_EQ(view_.textCursor().selectedText(), QStringLiteral("крыжовник"));
  view_.ClearSelection();
  EXPECT_FALSE(view_.textCursor().hasSelection());
}

TEST_F(TextRangeInView, PaintingAndClearingTheSelectionLeaveTheScrollAlone) {
  view_.setHtml(LongPage(200, 150, QStringLiteral("малина")));
  QTextCursor selection(view_.document());
  selection.setPosition(40);
  selection.setPosition(45, QTextCursor::KeepAnchor);
  view_.setTextCursor(selection);
  view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->maximum() / 2);
  const int scroll = view_.verticalScrollBar()->value();
  ASSERT_GT(scroll, 0);

  PaintBackground(view_.document(), {{100, 110}, {5000000, 5000001}, {}}, Qt::red);
  EXPECT_EQ(view_.verticalScrollBar()->value(), scroll);
  EXPECT_EQ(view_.textCursor().anchor(), 40);
  EXPECT_EQ(view_.textCursor().position(), 45);
  QTextCursor probe(view_.document());
  probe.setPosition(101);  // a cursor reports the format of the character before it
  EXPECT_EQ(probe.charFormat().background().color(), QColor(Qt::red));

  view_.ClearSelection();
  EXPECT_FALSE(view_.textCursor().hasSelection());
  EXPECT_EQ(view_.verticalScrollBar()->value(), scroll);
}

}  // namespace
}  // namespace spravka
