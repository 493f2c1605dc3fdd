/*
 * Checks the tooltips of the results list, which show passages of a found page with the hits in
 * bold. Each test opens a small book in the real form, types a query, waits for the search to
 * finish, and then sends the list the events that a resting pointer or a key press would cause.
 * Passages arrive some time after they are first asked for, so the helpers wait for bold text in
 * the tooltip. A check made without waiting shows instead that the passages were kept. The tooltip
 * is one for the whole application, so it has to be hidden before a new request is judged.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"
#include "ui/search/result_list_view.h"
#include "ui/search/result_tips.h"

namespace spravka {
namespace {

using test::FormFixture;

// Puts distance between hits so that they fall into separate passages: 30 words of six characters,
// counting the space, make 180 characters.
std::string Filler(int words) {
  std::string text;
  for (int i = 0; i < words; ++i) text += "слово ";
  return text;
}

// The first page has four hits for крыжовник: the first and the last are whole words, the two
// between are крыжовника. The second page holds both смородина and крыжовник, so either query
// finds it. The tests' counts of lines and passages rest on this.
const std::vector<test::BookPage> kPages = {
    {"Крыжовник", "<html><body><p>Крыжовник любит солнце.</p><p>" + Filler(30) + "Куст крыжовника живёт долго.</p><p>" +
                      Filler(30) + "Сорта крыжовника: Уральский.</p><p>" + Filler(30) +
                      "И ещё крыжовник в конце.</p></body></html>"},
    {"Смородина", "<html><body><p>Смородина и крыжовник растут рядом.</p></body></html>"},
};

// Opens the form on the two-page book anew for each test. The book is declared before the form's
// fixture, so it is built first and destroyed last.
class ResultTipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    list_ = test::Find<ResultListView>(form(), "LBGlobalSearch");
  }
  QWidget& form() { return fixture_->form(); }
  // Runs a search through the widgets, as a user would. The ASSERT at its end leaves only this
  // helper, so a test goes on after a search that timed out.
  void Search(const QString& query, bool wholeWord = false) {
    test::Tabs(form())->setCurrentIndex(1);
    auto* word = test::Find<QCheckBox>(form(), "SeSkinCheckBoxWord");
    // A click toggles the box, so it is made only when the state differs from the one asked for.
    if (word->isChecked() != wholeWord) QTest::mouseClick(word, Qt::LeftButton);
    auto* edit = test::Find<QLineEdit>(form(), "EditGlobalSearch");
    edit->clear();
    test::TypeText(edit, query);
    QTest::mouseClick(test::Find<QPushButton>(form(), "ButtonGlobalSearch"), Qt::LeftButton);
    ASSERT_TRUE(test::WaitFor([&] { return test::Page(form())->Idle(); }, 20000));
  }
  // The pointer rests on a line: what the tooltip shows once it has its passages.
  QString RestOn(int line) {
    // Without hiding the old tooltip first, Shown could accept the passages of the line asked
    // about before.
    QToolTip::hideText();
    EXPECT_TRUE(test::WaitFor([] { return !QToolTip::isVisible(); }));
    // The list's visualRect is in viewport coordinates, so the event goes to the viewport, with
    // the same point mapped to the screen as its global position.
    const QPoint at = list_->visualRect(list_->model()->index(line, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, list_->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list_->viewport(), &help);
    return Shown();
  }
  // Waits for a tooltip with bold text, since one without it does not yet hold the passages. The
  // HTML is returned as plain text, with the passages on separate lines.
  QString Shown() {
    EXPECT_TRUE(test::WaitFor([] { return QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("<b>")); }))
        << QToolTip::text().toStdString();
    return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
  }
  // Finds a line by its title, with case counting, so a test need not depend on the order of the
  // results.
  int LineOf(const QString& title) {
    for (int i = 0; i < test::LineCount(*list_); ++i) {
      if (test::LineText(*list_, i).startsWith(title)) return i;
    }
    ADD_FAILURE() << "no line " << title.toStdString();
    return -1;
  }

  test::TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
  ResultListView* list_ = nullptr;
};

// The page has four hits but the tooltip stops at three passages, so the one at the end of the
// page is left out.
TEST_F(ResultTipsTest, ALineShowsPassagesAroundItsFirstHitsWithTheHitInBold) {
  Search(QStringLiteral("крыжовник"));
  ASSERT_EQ(test::LineCount(*list_), 2);
  const QString shown = RestOn(LineOf(QStringLiteral("Крыжовник")));
  const QStringList passages = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(passages.size(), 3) << shown.toStdString();
  EXPECT_TRUE(passages[0].startsWith(QStringLiteral("Крыжовник любит солнце.")));
  EXPECT_TRUE(passages[1].contains(QStringLiteral("Куст крыжовника живёт")));
  EXPECT_TRUE(passages[2].contains(QStringLiteral("Сорта крыжовника: Уральский.")));
  EXPECT_TRUE(passages[1].startsWith(QStringLiteral("…")));
  // Each passage's hit is in bold, as the search found it.
  EXPECT_EQ(QToolTip::text().count(QStringLiteral("<b>")), 3);
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<b>Крыжовник</b>")));
  // The bold covers the letters of the query and not the whole word, so the ending а stays outside
  // it.
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<b>крыжовник</b>а живёт")));
  // Asked again, the line shows them at once.
  QToolTip::hideText();
  ASSERT_TRUE(test::WaitFor([] { return !QToolTip::isVisible(); }));
  const QPoint at = list_->visualRect(list_->model()->index(0, 0)).center();
  QHelpEvent help(QEvent::ToolTip, at, list_->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list_->viewport(), &help);
  // There is no wait here: sendEvent returns after the event is handled, so the tooltip can be up
  // already only if the passages were at hand.
  EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("<b>")));
}

// Only the first and last of the four hits count as whole words. The last passage, which the
// search without whole words left out, now comes second.
TEST_F(ResultTipsTest, WholeWordsShowOnlyWholeWordHits) {
  Search(QStringLiteral("крыжовник"), true);
  const QString shown = RestOn(LineOf(QStringLiteral("Крыжовник")));
  const QStringList passages = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(passages.size(), 2) << shown.toStdString();
  EXPECT_TRUE(passages[0].startsWith(QStringLiteral("Крыжовник любит")));
  EXPECT_TRUE(passages[1].endsWith(QStringLiteral("И ещё крыжовник в конце.")));
  EXPECT_FALSE(QToolTip::text().contains(QStringLiteral("</b>а")));
}

TEST_F(ResultTipsTest, SpaceOnTheSelectedLineShowsItsPassages) {
  Search(QStringLiteral("рядом"));
  ASSERT_EQ(test::LineCount(*list_), 1);
  list_->setFocus();
  QToolTip::hideText();
  QTest::keyClick(list_, Qt::Key_Space);
  EXPECT_EQ(Shown(), QStringLiteral("Смородина и крыжовник растут рядом."));
}

// Uses the page that both queries find. Passages kept from the first search would still have
// крыжовник in bold, which the last check rules out.
TEST_F(ResultTipsTest, ANewSearchShowsItsOwnPassages) {
  Search(QStringLiteral("крыжовник"));
  RestOn(LineOf(QStringLiteral("Смородина")));
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<b>крыжовник</b>")));
  Search(QStringLiteral("смородина"));
  ASSERT_EQ(test::LineCount(*list_), 1);
  RestOn(0);
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<b>Смородина</b>")));
  EXPECT_FALSE(QToolTip::text().contains(QStringLiteral("<b>крыжовник</b>")));
}

TEST_F(ResultTipsTest, PassagesThatComeAfterThePointerHasMovedOnStayUnshown) {
  Search(QStringLiteral("крыжовник"));
  ASSERT_EQ(test::LineCount(*list_), 2);
  auto* tips = list_->findChild<ResultTips*>();
  ASSERT_NE(tips, nullptr);
  QToolTip::hideText();
  ASSERT_TRUE(test::WaitFor([] { return !QToolTip::isVisible(); }));
  const QPoint first = list_->visualRect(list_->model()->index(0, 0)).center();
  const QPoint below = list_->viewport()->rect().bottomLeft() + QPoint(4, -4);  // past the two lines
  // The spy is set up before the request, so the signal cannot slip by unrecorded.
  QSignalSpy ready(tips, &ResultTips::passagesReady);
  QHelpEvent help(QEvent::ToolTip, first, list_->viewport()->mapToGlobal(first));
  QApplication::sendEvent(list_->viewport(), &help);
  // The window system's move, at once, before the passages can come back.
  QMouseEvent move(QEvent::MouseMove, below, list_->viewport()->mapToGlobal(below), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // Sent directly, with no turn of the event loop after the request, so nothing queued can be
  // delivered between the two events.
  QApplication::sendEvent(list_->viewport(), &move);
  // The count is looked at first because wait sees only signals that arrive while it runs, and
  // would time out on one already recorded.
  ASSERT_TRUE(ready.count() > 0 || ready.wait(5000));
  // Lets anything queued by the arrival run, so that a late tooltip would have its chance to
  // appear before the check.
  QCoreApplication::processEvents();
  EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("<b>")));
  // The passages are kept: resting on the line again shows them at once.
  QApplication::sendEvent(list_->viewport(), &help);
  EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("<b>")));
}

}  // namespace
}  // namespace spravka
