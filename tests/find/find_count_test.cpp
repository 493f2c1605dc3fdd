/*
 * Checks the label that tells how often the dialog's text occurs on the open page. The fixture
 * opens the first page, waits until the view is idle and only then opens the dialog, so each test
 * starts with the page's text in place. The tests change the text, an option or the page through
 * the reader helper and read the label back. Two more watch that counting leaves the find's
 * selection alone and that the found word stays highlighted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "core/history/nav_history.h"
#include "find/find_reader.h"
#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;

const std::vector<test::BookPage> kPages = {
    {"Лук", "<html><body><p>Лук лук ЛУК лук луковица.</p><p>Лук2 и лук.</p></body></html>"},
    {"Без лука", "<html><body><p>Репа и редька, ещё лук.</p></body></html>"},
};

class FindCount : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 1, OriginContents); }));
    ASSERT_TRUE(test::WaitFor([&] { return view()->Idle(); }, 20000));
    reader_ = std::make_unique<test::FindReader>(form());
    reader_->Open();
  }
  QWidget& form() { return fixture_->form(); }
  PageView* view() { return test::Page(form()); }
  QString Found() { return reader_->control<QLabel>("LabelFound")->text(); }

  // Members are destroyed in reverse order: the reader first, then the form, and last the book
  // whose folder the form was opened on.
  test::TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
  std::unique_ptr<test::FindReader> reader_;
};

// Without options all seven "лук" of page 1 count. Whole word drops луковица and Лук2 (5),
// matching case drops Лук, ЛУК and Лук2 (4), and both together leave 3. The label is read right
// after each change, without a wait, so the count must be updated within the change itself.
TEST_F(FindCount, TheLabelCountsThePageForTheTextAndEachOption) {
  const struct {
    const char* text;
    bool wholeWord;
    bool matchCase;
    const char* found;
  } cases[] = {
      {"лук", false, false, "Найдено: 7"},  // луковица and Лук2 too
      {"лук", true, false, "Найдено: 5"},
      {"лук", false, true, "Найдено: 4"},
      {"лук", true, true, "Найдено: 3"},
      {"ЛУК", false, true, "Найдено: 1"},
      {"лук лук", false, false, "Найдено: 2"},  // each past the one before, as "Найти" goes: not 3 overlapping
      {"репа", false, false, "Найдено: 0"},
      {"лук\u4E00", false, false, "Найдено: 0"},  // not a text of the book
      {"   ", false, false, ""},
      {"", false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    reader_->SetText(QString::fromUtf8(c.text));
    reader_->SetCheck("SeSkinCheckBoxWord", c.wholeWord);
    reader_->SetCheck("SeSkinCheckBoxRegister", c.matchCase);
    EXPECT_EQ(Found(), QString::fromUtf8(c.found));
  }
}

TEST_F(FindCount, CountingLeavesTheSelectionWhereTheFindPutIt) {
  reader_->Find(QStringLiteral("ЛУК"), false, false, true);
  ASSERT_TRUE(test::WaitFor([&] { return view()->Idle(); }, 20000));
  const TextBookmark found = reader_->Bookmark();
  ASSERT_EQ(view()->SelectedText(), QStringLiteral("ЛУК"));
  reader_->SetText(QStringLiteral("лук"));
  reader_->SetCheck("SeSkinCheckBoxWord", true);
  // The case option is still on from the find above, so the count is 3 and not the 5 that whole
  // word alone gives.
  EXPECT_EQ(Found(), QStringLiteral("Найдено: 3"));
  ASSERT_TRUE(test::WaitFor([&] { return view()->Idle(); }, 20000));
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("ЛУК"));
  EXPECT_EQ(reader_->Bookmark(), found);
}

TEST_F(FindCount, AnotherPageIsCountedOnceItsTextIsIn) {
  reader_->SetText(QStringLiteral("лук"));
  ASSERT_EQ(Found(), QStringLiteral("Найдено: 7"));
  ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 2, OriginContents); }));
  // Nothing is typed after the page change: the label has to go from 7 to 1 by itself once the new
  // text has arrived, hence the wait instead of a direct check.
  EXPECT_TRUE(test::WaitFor([&] { return Found() == QStringLiteral("Найдено: 1"); }, 20000)) << Found().toStdString();
}

// The found word, while the dialog holds the focus, in the reader's highlight
// colour rather than the engine's faint grey for a page without the focus.
TEST_F(FindCount, TheFoundWordKeepsTheHighlightWhileTheDialogHasTheFocus) {
  reader_->Find(QStringLiteral("луковица"));
  ASSERT_TRUE(test::WaitFor([&] { return view()->Idle(); }, 20000));
  ASSERT_EQ(view()->SelectedText(), QStringLiteral("луковица"));
  QTRY_VERIFY(QApplication::activeWindow() == reader_->dialog());
  const QPoint at = test::PagePointOf(*view(), QStringLiteral("луковица"));
  ASSERT_GE(at.x(), 0);
  const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  // Pixels of the word's line in that colour, across its first letters.
  const auto highlighted = [&] {
    const QImage image = view()->grab().toImage();
    // One row of pixels is scanned, from 4 before the point to 40 after it, or to the image's
    // edge. A pixel counts when its red, green and blue differ from the highlight by less than 40
    // in sum; only 10 have to match, so the letters' own pixels may differ.
    int n = 0;
    for (int x = at.x() - 4; x < at.x() + 40 && x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, at.y());
      if (std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
              std::abs(c.blue() - highlight.blue()) <
          40) {
        ++n;
      }
    }
    return n;
  };
  EXPECT_TRUE(test::WaitFor([&] { return highlighted() >= 10; }, 5000)) << highlighted();
}

}  // namespace
}  // namespace spravka
