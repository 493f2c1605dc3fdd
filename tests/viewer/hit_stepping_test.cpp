/*
 * Checks stepping through the marked search words of a page with F3 and Shift+F3. The tests build
 * a book of long pages, set the query whose words get marked, open a topic as a search result
 * would and press keys. They then compare several views of the same state: the counter label, the
 * HitStepper's numbers and the highlighted span, read back from the page by script. Marking and
 * scrolling take time, so the helpers wait for the view to be idle before results are read. On a
 * page without marks the same keys repeat the Find dialog's search.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/state_snapshot.h"
#include "core/history/nav_history.h"
#include "find/find_reader.h"
#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/hit_stepper.h"
#include "ui/page/page_view.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

using test::BookPage;
using test::FormFixture;

// A long page with the word in the paragraphs listed.
std::string LongPage(int paragraphs, const std::vector<int>& with, const std::string& word) {
  std::string html = "<html><body>";
  for (int i = 0; i < paragraphs; ++i) {
    html += "<p>Абзац " + std::to_string(i) + " о грядках и посадках.";
    // Paragraph numbers start at 0 and match the text "Абзац N", which CurrentParagraph later
    // reads back. A number listed twice adds the word twice; one outside the page adds nothing.
    for (const int w : with) {
      if (w == i) html += " " + word;
    }
    html += "</p>";
  }
  return html + "</body></html>";
}

const std::vector<BookPage> kPages = {
    {"Три", LongPage(300, {40, 150, 290}, "крыжовник")},
    {"Один", LongPage(300, {200}, "крыжовник")},
    {"Ни одного", LongPage(300, {}, "крыжовник")},
    {"Два", LongPage(300, {0, 299}, "крыжовник")},
};
// Topics count from 1 in the order of kPages, so a page inserted there shifts these values. kTwo
// has its hits in the first and last of the 300 paragraphs, 0 and 299.
constexpr int kThree = 1;
constexpr int kOne = 2;
constexpr int kNone = 3;
constexpr int kTwo = 4;

class HitStepping : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    ASSERT_TRUE(fixture_->messages.empty());
    // Takes the place of running a search: pages opened afterwards have the words of this query
    // marked.
    test::Find<SearchTab>(form(), "TabGlobSearch")->SetLastQuery(QStringLiteral("крыжовник"));
    Activate();
  }
  QWidget& form() { return fixture_->form(); }
  PageView* view() { return test::Page(form()); }
  HitStepper* hits() { return test::Find<HitStepper>(form(), "HitStepper"); }
  QLabel* counter() { return test::Find<QLabel>(form(), "LabelHitCounter"); }
  QTreeWidget* tree() { return test::Find<QTreeWidget>(form(), "TreeCat"); }
  // F3 steps through the hits only while no dialog is active, so tests call this again after using
  // the Find dialog.
  void Activate() {
    form().activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &form());
  }
  // As a result line of the search opens its page.
  void OpenResult(int topic) {
    ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), topic, OriginSearch); }));
    Settle();
  }
  void Settle() {
    ASSERT_TRUE(test::WaitFor([&] { return view()->Idle(); }, 20000));
  }
  // A key as the reader presses it, with the focus in the tree.
  void Press(Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* where = nullptr) {
    QWidget* target = where ? where : static_cast<QWidget*>(tree());
    QTest::keyClick(target, Qt::Key_F3, modifiers);
    Settle();
  }
  // A hidden counter reads as an empty string, so comparing it with a text fails even if the label
  // still holds that text.
  QString CounterText() { return counter()->isVisible() ? counter()->text() : QString(); }
  // The text of the hit the page shows as current, and whether it is inside the view.
  QString CurrentText() {
    // The texts of all current spans are joined, so two at once would read "крыжовник|крыжовник"
    // and fail the comparison with the single word.
    return test::RunInPage(*view(), QStringLiteral("Array.from(document.querySelectorAll('.__spravka_current'))"
                                                   ".map(s => s.textContent).join('|')"))
        .toString();
  }
  bool CurrentInView() {
    // Both edges must lie inside the window; a hit cut off at the top or bottom counts as out of
    // view.
    return test::RunInPage(*view(), QStringLiteral("(function(){const s=document.querySelector('.__spravka_current');"
                                                   "if(!s)return false;const r=s.getBoundingClientRect();"
                                                   "return r.top>=0&&r.bottom<=window.innerHeight;})()"))
        .toBool();
  }
  int Scroll() { return test::RunInPage(*view(), QStringLiteral("Math.round(window.scrollY)")).toInt(); }
  // The paragraph the current hit stands in: "Абзац N ...".
  int CurrentParagraph() {
    // Reads the number from the text of the span's parent, so the mark must sit directly in its
    // paragraph. The result is -1 when no hit is current or no number is found.
    return test::RunInPage(*view(),
                           QStringLiteral("(function(){const s=document.querySelector('.__spravka_current');"
                                          "if(!s)return -1;const m=/Абзац (\\d+)/.exec(s.parentNode.textContent);"
                                          "return m?Number(m[1]):-1;})()"))
        .toInt();
  }

  // Declared before fixture_, so it is built first and destroyed last: the book outlives the form
  // that reads it.
  test::TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
};

// Entry i of counters and paragraphs is the state expected after key i, so the three must have
// equal length; the test asserts this before indexing them.
struct StepRow {
  const char* name;
  int topic;
  // The keys in turn: 'n' F3, 'p' Shift+F3; and after each the counter and the paragraph of the hit.
  std::string keys;
  std::vector<const char*> counters;
  std::vector<int> paragraphs;
};

void PrintTo(const StepRow& row, std::ostream* os) { *os << row.name; }

class HitSteppingTable : public HitStepping, public ::testing::WithParamInterface<StepRow> {};

TEST_P(HitSteppingTable, EachStepShowsItsHitInViewAndTheCounter) {
  const StepRow& row = GetParam();
  OpenResult(row.topic);
  ASSERT_EQ(row.keys.size(), row.counters.size());
  ASSERT_EQ(row.keys.size(), row.paragraphs.size());
  const int count = static_cast<int>(view()->Marks().size());
  // Before the first key no hit is current: Current() is 0, the hits themselves counting from 1,
  // and the counter shows a dash in place of the number.
  EXPECT_EQ(CounterText(), QStringLiteral("— из %1").arg(count));
  EXPECT_EQ(hits()->Current(), 0);
  for (std::size_t i = 0; i < row.keys.size(); ++i) {
    SCOPED_TRACE(i);
    Press(row.keys[i] == 'p' ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(CounterText(), QString::fromUtf8(row.counters[i]));
    EXPECT_TRUE(test::WaitFor([&] { return CurrentText() == QStringLiteral("крыжовник"); }));
    EXPECT_EQ(CurrentParagraph(), row.paragraphs[i]);
    EXPECT_TRUE(CurrentInView());
    // What the state query reports: the hit's place inside the view.
    ASSERT_TRUE(test::WaitFor([&] { return hits()->CurrentTop() >= 0; }));
    EXPECT_LT(hits()->CurrentBottom(), view()->height());
    EXPECT_GT(hits()->CurrentBottom(), hits()->CurrentTop());
  }
}

// In "npn" F3 goes to hit 1, Shift+F3 steps back past it to hit 3, and F3 wraps to 1 again. With a
// single hit each step returns to it. The row names become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, HitSteppingTable,
    ::testing::Values(
        StepRow{"forwards_and_wrapping", kThree, "nnnn", {"1 из 3", "2 из 3", "3 из 3", "1 из 3"}, {40, 150, 290, 40}},
        StepRow{"backwards_first_goes_to_the_last", kThree, "ppp", {"3 из 3", "2 из 3", "1 из 3"}, {290, 150, 40}},
        StepRow{"back_past_the_first_wraps", kThree, "npn", {"1 из 3", "3 из 3", "1 из 3"}, {40, 290, 40}},
        StepRow{"one_red_word", kOne, "nnp", {"1 из 1", "1 из 1", "1 из 1"}, {200, 200, 200}},
        StepRow{"at_the_very_start_and_end", kTwo, "nnn", {"1 из 2", "2 из 2", "1 из 2"}, {0, 299, 0}}),
    [](const ::testing::TestParamInfo<StepRow>& info) { return std::string(info.param.name); });

TEST_F(HitStepping, TheCurrentHitHasAColourOfItsOwnOverTheRed) {
  OpenResult(kThree);
  // One step makes the first of three hits current, which leaves two plain marks for the script to
  // compare it with.
  Press();
  ASSERT_TRUE(test::WaitFor([&] { return !CurrentText().isEmpty(); }));
  const QString colours =
      test::RunInPage(
          *view(),
          QStringLiteral(
              "(function(){const c=document.querySelector('.__spravka_current');"
              "const o=document.querySelector('.__spravka_mark:not(.__spravka_current)');"
              "return getComputedStyle(c).backgroundColor+'/'+(o?getComputedStyle(o).backgroundColor:'none');})()"))
          .toString();
  EXPECT_EQ(colours, QStringLiteral("rgb(255, 212, 0)/rgb(255, 0, 0)"));
}

// A dark palette changes nothing of the current hit's own colours: yellow,
// black letters, a black ring inside a white one, over any page.
TEST(HitSteppingDark, TheCurrentHitKeepsItsColoursUnderADarkPalette) {
  const QPalette light = QApplication::palette();
  QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40));
  dark.setColor(QPalette::ToolTipText, Qt::white);
  // Set before the window is built, so the form starts out dark. The inner block then destroys the
  // form before the light palette returns.
  QApplication::setPalette(dark);
  {
    test::TempBook book = test::PageBook(kPages);
    FormFixture fixture(book.root());
    fixture.Show();
    QWidget& form = fixture.form();
    test::Find<SearchTab>(form, "TabGlobSearch")->SetLastQuery(QStringLiteral("крыжовник"));
    form.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &form);
    ASSERT_TRUE(test::WaitForPage(form, [&] { test::OpenTopic(form, kThree, OriginSearch); }));
    ASSERT_TRUE(test::WaitFor([&] { return test::Page(form)->Idle(); }, 20000));
    QTest::keyClick(test::Find<QTreeWidget>(form, "TreeCat"), Qt::Key_F3);
    const QString style = QStringLiteral(
        "(function(){const c=document.querySelector('.__spravka_current');if(!c)return '';"
        "const s=getComputedStyle(c);return [s.backgroundColor,s.color,s.outlineColor,s.boxShadow].join('/');})()");
    QString shown;
    // The condition stores what it read in `shown`. The script gives an empty string until a hit
    // is current, so the wait ends with the style already in hand.
    EXPECT_TRUE(
        test::WaitFor([&] { return !(shown = test::RunInPage(*test::Page(form), style).toString()).isEmpty(); }));
    EXPECT_EQ(shown, QStringLiteral("rgb(255, 212, 0)/rgb(0, 0, 0)/rgb(0, 0, 0)/rgb(255, 255, 255) 0px 0px 0px 4px"));
    // The counter takes the palette's tooltip colours, light letters on dark here.
    auto* counter = test::Find<QLabel>(form, "LabelHitCounter");
    EXPECT_EQ(counter->text(), QStringLiteral("1 из 3"));
    EXPECT_EQ(counter->palette().color(counter->foregroundRole()), QColor(Qt::white));
    EXPECT_EQ(counter->palette().color(counter->backgroundRole()), QColor(0x40, 0x40, 0x40));
  }
  QApplication::setPalette(light);
}

// Two steps leave the stepper at hit 2, so a position carried over to the next page would show up
// in its counter.
TEST_F(HitStepping, ANewPageStartsBeforeItsFirstHit) {
  OpenResult(kThree);
  Press();
  Press();
  EXPECT_EQ(CounterText(), QStringLiteral("2 из 3"));
  OpenResult(kTwo);
  EXPECT_EQ(CounterText(), QStringLiteral("— из 2"));
  EXPECT_EQ(hits()->Current(), 0);
  Press();
  EXPECT_EQ(CounterText(), QStringLiteral("1 из 2"));
  // The same page marked anew (the tree selects it after a search) starts again too.
  test::OpenTopic(form(), kTwo, OriginContents);
  Settle();
  EXPECT_EQ(CounterText(), QStringLiteral("— из 2"));
}

TEST_F(HitStepping, WithoutRedWordsTheCounterIsHiddenAndF3RepeatsTheFindDialogsSearch) {
  OpenResult(kNone);
  EXPECT_TRUE(view()->Marks().empty());
  EXPECT_FALSE(counter()->isVisible());
  // No search in the page yet: nothing happens.
  Press();
  EXPECT_EQ(Scroll(), 0);
  EXPECT_EQ(view()->SelectedText(), QString());
  EXPECT_TRUE(fixture_->messages.empty());

  test::FindReader reader(form());
  reader.Find(QStringLiteral("Абзац 25"));  // 25, then 250..259
  const TextBookmark first = reader.Bookmark();
  ASSERT_FALSE(first.isEmpty());
  QTest::keyClick(reader.control("EditFind"), Qt::Key_Escape);
  Activate();
  Press();
  const TextBookmark second = reader.Bookmark();
  EXPECT_GT(second.start, first.start);
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("Абзац 25"));
  EXPECT_GT(Scroll(), 0);
  Press();
  EXPECT_GT(reader.Bookmark().start, second.start);
  Press(Qt::ShiftModifier);  // upward, as the dialog's last search would with "Вверх"
  // The matches lie in paragraph 25 and then in 250 to 259, so F3 goes from 25 to 250 and on to
  // 251, and Shift+F3 comes back to 250, the place kept in `second`.
  EXPECT_EQ(reader.Bookmark(), second);
  EXPECT_FALSE(counter()->isVisible());
  EXPECT_TRUE(fixture_->messages.empty());
}

TEST_F(HitStepping, OnlyF3AndShiftF3StepAndNeverWhileADialogIsActive) {
  OpenResult(kThree);
  // Ctrl+Shift is among these because it contains Shift: the modifiers have to match as a whole,
  // not just include the Shift bit.
  const Qt::KeyboardModifiers others[] = {Qt::ControlModifier, Qt::AltModifier,
                                          Qt::ControlModifier | Qt::ShiftModifier};
  for (const Qt::KeyboardModifiers modifiers : others) {
    Press(modifiers);
    EXPECT_EQ(hits()->Current(), 0) << modifiers;
  }
  EXPECT_EQ(CounterText(), QStringLiteral("— из 3"));

  test::FindReader reader(form());
  reader.Open();
  QTRY_VERIFY(QApplication::activeWindow() == reader.dialog());
  Press(Qt::NoModifier, reader.control("EditFind"));
  EXPECT_EQ(hits()->Current(), 0);
  QTest::keyClick(reader.control("EditFind"), Qt::Key_Escape);
  Activate();
  Press(Qt::NoModifier, view());  // the focus in the page counts as well
  EXPECT_EQ(CounterText(), QStringLiteral("1 из 3"));
}

TEST_F(HitStepping, AHitIsKeptClearOfTheFindDialog) {
  OpenResult(kThree);
  test::FindReader reader(form());
  reader.Open();
  const QRect dialog = reader.dialog()->frameGeometry();
  // Makes the main window active again while the dialog stays open, since F3 would not step with
  // the dialog active.
  Activate();
  ASSERT_TRUE(reader.dialog()->isVisible());
  Press();
  ASSERT_TRUE(test::WaitFor([&] { return hits()->CurrentTop() >= 0; }));
  // The rectangle spans the view's full width, because the stepper reports just the top and bottom
  // of a hit. Both rectangles are in screen coordinates, so the whole line of the hit must stay
  // clear of the dialog, frame included.
  const QRect hit(view()->mapToGlobal(QPoint(0, hits()->CurrentTop())),
                  view()->mapToGlobal(QPoint(view()->width() - 1, hits()->CurrentBottom())));
  EXPECT_FALSE(hit.intersects(dialog)) << hits()->CurrentTop();
}

TEST_F(HitStepping, TheStateQueryReportsTheCurrentHit) {
  OpenResult(kThree);
  QJsonObject page = StateSnapshot(test::Window(form())).value(QStringLiteral("page")).toObject();
  EXPECT_EQ(page.value(QStringLiteral("redStretches")).toInt(), 3);
  EXPECT_EQ(page.value(QStringLiteral("currentHit")).toInt(), 0);
  // From the start Shift+F3 goes to the last hit, so the expected number is 3, which a mere count
  // of key presses would not give.
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(test::WaitFor([&] { return hits()->CurrentTop() >= 0; }));
  page = StateSnapshot(test::Window(form())).value(QStringLiteral("page")).toObject();
  EXPECT_EQ(page.value(QStringLiteral("currentHit")).toInt(), 3);
  EXPECT_EQ(page.value(QStringLiteral("currentHitTop")).toInt(), hits()->CurrentTop());
  EXPECT_EQ(page.value(QStringLiteral("currentHitBottom")).toInt(), hits()->CurrentBottom());
}

}  // namespace
}  // namespace spravka
