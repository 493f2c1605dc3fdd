/*
 * Drives the crossword tab and its list box with simulated mouse and key events and checks the
 * lines listed, the pages asked for, the layout, the colours and the accessible names. One small
 * set of words, texts and pages, matched by index, feeds two fixtures: the first writes it into a
 * book on disk and opens the whole window, the second puts it in memory, builds the tab alone and
 * records its page requests and messages. In both, Search types a pattern and presses Enter, and
 * the tests then look at the controls or the records. The two closing tests use the list box with
 * no tab around it.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "core/book/grow_array.h"
#include "core/book/list_file.h"
#include "core/crossword/cross_page.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/skin_message.h"
#include "ui/crossword/cross_list_box.h"
#include "ui/crossword/crossword_tab.h"

namespace spravka {
namespace {

using test::Cp1251;
using test::FormFixture;
using test::TempBook;
using test::TypeText;

// The words of the small book, as cross.cd, text.cd and page.cd hold them.
constexpr const char* kWords[] = {"кот", "кит", "крот", "кт", "кат", "КОТ", " кот", "ЁЖ"};
// Parallel to kWords by index. The entries differ where a test must tell the two lists apart: word
// 6 is " кот" with a leading space but its text is "кот", and word 7 is "ЁЖ" but its text is "ёж".
constexpr const char* kTexts[] = {"кот", "кит", "крот", "кт", "кат", "КОТ", "кот", "ёж"};
// Also parallel to kWords. Entry 3 is empty on purpose, so "кт" is a word that can be found but
// has no page to open.
constexpr const char* kPages[] = {"kr01", "kr01", "kr02", "", "kr02", "kr01", "kr02", "kr01"};

// Taking the array by reference with its size fixed at 8 makes a list of another length fail to
// compile, which keeps the three files the same number of lines. The empty page entry still writes
// its own "\r\n", so the entries after it keep their index.
std::string CdFile(const char* const (&lines)[8]) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// The sample book with a small crossword list of its own.
TempBook SmallCrossBook() {
  // Only the three crossword files are written over the copy; the rest of the sample stays,
  // because the window needs a whole book to open.
  TempBook book = TempBook::CopyOfSample();
  book.WriteText("Data/CFG/Cross.cd", CdFile(kWords));
  book.WriteText("Data/CFG/Text.CD", CdFile(kTexts));
  book.WriteText("Data/CFG/page.cd", CdFile(kPages));
  return book;
}

// Lets the tests pass the list pointers they hold; the pointer is dereferenced at once, so it must
// not be null.
QStringList Lines(const QAbstractItemView* list) { return test::Lines(*list); }

// The crossword tab inside the window, reached as the reader reaches it.
class CrosswordTabInWindow : public ::testing::Test {
 protected:
  // The order matters: the window is shown and must have raised no message, then it is made
  // active, since a widget gets the keyboard focus only in an active window. The click on the
  // third tab (index 2) must bring up the crossword sheet and move the focus to the edit, and the
  // tests start from that state.
  void SetUp() override {
    f.Show();
    ASSERT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();
    QApplication::setActiveWindow(&f.form());
    QTabWidget* tabs = f.Find<QTabWidget>("SeSkinPageControl1");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    ASSERT_EQ(tabs->currentWidget(), sheet);
    ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == edit; }));
  }

  // Types the pattern into the edit and presses Enter there.
  void Search(const QString& pattern) {
    // Selecting all and deleting empties the field first, so the pattern doesn't join the one left
    // by an earlier search.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, pattern);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // Members are built in the order they are declared: the book must exist before the window opens
  // its root, and the window before the controls are looked up in it. A new member that depends on
  // these belongs below them.
  TempBook book = SmallCrossBook();
  FormFixture f{book.root()};
  QWidget* sheet = f.Find<QWidget>("KrswrdTabSheet");
  QLineEdit* edit = test::Find<QLineEdit>(*sheet, "EditFind");
  QPushButton* find = test::Find<QPushButton>(*sheet, "BtnFind");
  QPushButton* help = test::Find<QPushButton>(*sheet, "BtnHelp");
  CrossListBox* list = test::Find<CrossListBox>(*sheet, "LBKrswrd");
};

TEST_F(CrosswordTabInWindow, StartsWithTheButtonAndTheListDisabled) {
  EXPECT_FALSE(find->isEnabled());
  EXPECT_FALSE(list->isEnabled());
  EXPECT_EQ(list->count(), 0);
  EXPECT_TRUE(help->isEnabled());
  EXPECT_EQ(find->text(), QStringLiteral("Искать"));
  EXPECT_EQ(help->text(), QStringLiteral("Помощь"));
  EXPECT_TRUE(find->isDefault());
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(edit->property("skinObject").toString(), QStringLiteral("Edit"));
  EXPECT_EQ(list->property("skinObject").toString(), QStringLiteral("ListBox"));
  EXPECT_EQ(f.Find<QTabWidget>("SeSkinPageControl1")->tabText(2), QStringLiteral("Кроссворд"));
}

TEST_F(CrosswordTabInWindow, ButtonIsEnabledExactlyForANonBlankPattern) {
  const struct {
    const char* text;
    bool enabled;
  } cases[] = {
      {"", false},        {" ", false}, {"   ", false}, {"\t", false}, {"к", true},
      {" к", true},       {"+", true},  {"+++", true},  {"к ", true},  {"日", true},  // outside 1251, not blank
      {"\xC2\xA0", true},                                                             // the no-break space counts
  };
  // Pasted over the whole field, so that a tab or a no-break space comes in as it is.
  for (const auto& c : cases) {
    // Typing could turn a tab into a focus change, so the text comes through the clipboard. Ctrl+A
    // selects the old text and Ctrl+V replaces it.
    QApplication::clipboard()->setText(QString::fromUtf8(c.text));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Checks that the characters arrived unaltered before the button is judged; otherwise a
    // changed paste could pass for a right answer about the wrong text.
    ASSERT_EQ(edit->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(find->isEnabled(), c.enabled) << '"' << c.text << '"';
  }
  // Deleting the one letter that made it non-blank disables it again.
  edit->selectAll();
  // The last case left a no-break space and an enabled button, so the two plain spaces typed here
  // have to switch it off, not merely find it off.
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QStringLiteral("  "));
  EXPECT_FALSE(find->isEnabled());
  TypeText(edit, QStringLiteral("т"));
  EXPECT_TRUE(find->isEnabled());
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_FALSE(find->isEnabled());
}

TEST_F(CrosswordTabInWindow, PatternsListTheWordsAsStored) {
  // A "+" stands for exactly one character and the lengths must agree: "к+т" takes "кот" but
  // neither "кт" (two characters) nor "крот" (four). Case is ignored, so "КОТ" finds words 0 and
  // 5. The leading space of " кот" counts as a character, which is why "+++" misses it and " +++"
  // finds it. Results come in stored order and stored spelling.
  const struct {
    const char* pattern;
    QStringList lines;
  } cases[] = {
      {"к+т", {QStringLiteral("кот"), QStringLiteral("кит"), QStringLiteral("кат"), QStringLiteral("КОТ")}},
      {"+++", {QStringLiteral("кот"), QStringLiteral("кит"), QStringLiteral("кат"), QStringLiteral("КОТ")}},
      {"КОТ", {QStringLiteral("кот"), QStringLiteral("КОТ")}},
      {" +++", {QStringLiteral(" кот")}},
      {"ёж", {QStringLiteral("ЁЖ")}},
      {"++", {QStringLiteral("кт"), QStringLiteral("ЁЖ")}},
  };
  for (const auto& c : cases) {
    Search(QString::fromUtf8(c.pattern));
    EXPECT_EQ(Lines(list), c.lines) << c.pattern;
    EXPECT_TRUE(list->isEnabled()) << c.pattern;
    EXPECT_EQ(list->SelectedLine(), -1) << c.pattern;  // nothing is selected
  }
}

TEST_F(CrosswordTabInWindow, SearchThatFindsNothingLeavesAnEmptyDisabledList) {
  // "собака" is simply absent. "к+т+" has the length of "крот", but its third character must be
  // "т" and there it is "о". The third pattern holds a character that code page 1251 lacks.
  for (const char* pattern : {"собака", "к+т+", "к日т"}) {
    // A search with results comes first, so the empty, disabled list checked below is the work of
    // the failing search and not what was left from the start.
    Search(QStringLiteral("к+т"));
    ASSERT_TRUE(list->isEnabled());
    Search(QString::fromUtf8(pattern));
    EXPECT_EQ(list->count(), 0) << pattern;
    EXPECT_FALSE(list->isEnabled()) << pattern;
    // The sheet is held as a plain QWidget, so it is looked up again by its own type to reach
    // HitCount. The count must drop to 0 together with the visible lines.
    EXPECT_EQ(test::Find<CrosswordTab>(f.form(), "KrswrdTabSheet")->HitCount(), 0) << pattern;
  }
}

TEST_F(CrosswordTabInWindow, EnterRunsOneSearchAndNothingForABlankPattern) {
  // The edit has the focus while the find button is the default one, so a single Enter could be
  // handled twice. The spy counts the button's clicks to prove that it runs one search.
  QSignalSpy clicks(find, &QPushButton::clicked);
  Search(QStringLiteral("к+т"));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(list->count(), 4);

  // A blank pattern: the button stays disabled and Enter changes nothing.
  Search(QStringLiteral("   "));
  ASSERT_FALSE(find->isEnabled());
  // Search pressed Return; this is the Enter of the number pad, a separate key code that must be
  // ignored for a blank pattern too.
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(Lines(list),
            (QStringList{QStringLiteral("кот"), QStringLiteral("кит"), QStringLiteral("кат"), QStringLiteral("КОТ")}));
  // The four hits stay as well as the four lines, so the lines still on show remain tied to their
  // words.
  EXPECT_EQ(test::Find<CrosswordTab>(f.form(), "KrswrdTabSheet")->HitCount(), 4);

  // Other keys reach the edit unchanged.
  QTest::keyClick(edit, Qt::Key_A);
  // The three spaces of the blank pattern are still in the field, and the letter lands after them.
  EXPECT_EQ(edit->text(), QStringLiteral("   a"));
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(CrosswordTabInWindow, EnterOnTheListRunsTheSearchAgain) {
  Search(QStringLiteral("к+т"));
  // Changes the pattern without running it: the list still holds the four hits for "к+т" when the
  // focus moves to it. Enter there must read the edit afresh, giving the two words for "++".
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  TypeText(edit, QStringLiteral("++"));
  list->setFocus();
  ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == list; }));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(Lines(list), (QStringList{QStringLiteral("кт"), QStringLiteral("ЁЖ")}));
}

TEST_F(CrosswordTabInWindow, HelpShowsTheTextInThreeLines) {
  QTest::mouseClick(help, Qt::LeftButton);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].kind, SkinMessage::Kind::Information);
  EXPECT_EQ(f.messages[0].text,
            QStringLiteral("Опция \"КРОССВОРД\" позволяет искать слова, в которых есть неизвестные буквы.\n"
                           "В верхнем поле введите запрос в виде АБВ+++, где АБВ - известные буквы,\n"
                           "а знаком \"+\" отмечены неизвестные, затем нажмите \"ИСКАТЬ\"."));
  // Two line breaks make the three lines.
  EXPECT_EQ(f.messages[0].text.count(QLatin1Char('\n')), 2);
}

// The tab on its own, over lists made in memory.
class CrosswordTabAlone : public ::testing::Test {
 protected:
  // The members, the tab among them, are built before this body runs, so the tab receives lists
  // that are still empty. The searches find words only because the tab looks at the lists when it
  // searches; a copy taken in its constructor would be empty.
  CrosswordTabAlone() {
    for (std::size_t w = 0; w < std::size(kWords); ++w) {
      lists.CrossWords.push_back(Cp1251(kWords[w]));
      lists.CrossTexts.push_back(Cp1251(kTexts[w]));
      lists.CrossPages.push_back(kPages[w]);
    }
    // Must follow the loop: the folded list is made from the words present at this moment, and its
    // entries have to match theirs by index.
    lists.CrossFolded = FoldedList(lists.CrossWords);
    // Messages are collected in shown instead of opening a box that would wait for an answer. The
    // kind is dropped here; the test in the window checks it.
    messages.SetPresenter([this](SkinMessage::Kind, const QString& text) { shown << text; });
    QObject::connect(&tab, &CrosswordTab::crossPageRequested, &tab, [this](int word, const CrossTarget& target) {
      asked.push_back({word, target});
    });
  }

  void Show() {
    tab.resize(257, 400);
    tab.show();
    // A failed ASSERT leaves only this helper, not the test that called it, so that test goes on
    // and may report further failures.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    QApplication::setActiveWindow(&tab);
  }

  void Search(const QString& pattern) {
    // Clicks on the list between searches can take the focus away, so it is put back on the edit
    // before any key is sent.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, pattern);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  void ClickLine(int line) {
    ASSERT_LT(line, list->count());
    // An item view gets its mouse events through its viewport, and visualRect is in viewport
    // coordinates. Scrolling first brings the line into view, so that its centre is a point that
    // can be clicked.
    const QModelIndex index = list->model()->index(line, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  }

  // The pages the tab asked for, in order.
  struct Asked {
    int word;
    CrossTarget target;
  };
  // The declaration order is needed: the tab is built from lists and messages, and its signal
  // handler writes to asked. Members are destroyed in reverse, so the tab goes first while these
  // are still alive.
  CrossLists lists;
  SkinMessage messages{nullptr};
  std::vector<Asked> asked;
  QStringList shown;
  CrosswordTab tab{lists, messages};
  QLineEdit* edit = test::Find<QLineEdit>(tab, "EditFind");
  QPushButton* find = test::Find<QPushButton>(tab, "BtnFind");
  QPushButton* help = test::Find<QPushButton>(tab, "BtnHelp");
  CrossListBox* list = test::Find<CrossListBox>(tab, "LBKrswrd");
};

TEST_F(CrosswordTabAlone, EachLineAsksForThePageAndTextOfItsOwnWord) {
  Show();
  const struct {
    const char* pattern;
    int line;
    int word;  // -1: the word has no page, nothing is asked
  } cases[] = {
      {"к+т", 0, 0}, {"к+т", 1, 1},  {"к+т", 2, 4}, {"к+т", 3, 5},
      {"КОТ", 1, 5}, {" +++", 0, 6}, {"ёж", 0, 7},  {"++", 0, -1},  // кт: an empty line of page.cd
      {"++", 1, 7},
  };
  for (const auto& c : cases) {
    Search(QString::fromUtf8(c.pattern));
    // Cleared after the search, so the requests counted below come from the click alone.
    asked.clear();
    ClickLine(c.line);
    EXPECT_EQ(list->SelectedLine(), c.line) << c.pattern << ' ' << c.line;
    // The line without a page is still selected, as checked just above, but it raises no request.
    if (c.word < 0) {
      EXPECT_TRUE(asked.empty()) << c.pattern << ' ' << c.line;
      continue;
    }
    ASSERT_EQ(asked.size(), 1u) << c.pattern << ' ' << c.line;
    EXPECT_EQ(asked[0].word, c.word) << c.pattern;
    const CrossTarget& target = asked[0].target;
    EXPECT_EQ(target.pagePath, CrossPagePath(kPages[c.word])) << c.pattern;
    // For " кот" this is "кот" without the space: the request carries the entry of the texts, not
    // the word shown in the list.
    EXPECT_EQ(target.text, Cp1251(kTexts[c.word])) << c.pattern;
  }
  // Two hits from the last pattern, "++": the clicks have not changed the results.
  EXPECT_EQ(tab.HitCount(), 2);
}

TEST_F(CrosswordTabAlone, ClicksOutsideTheLinesAskForNothing) {
  Show();
  Search(QStringLiteral("к+т"));
  QSignalSpy doubleClicks(list, &QAbstractItemView::doubleClicked);
  // Below the last line, and a right click on a line.
  const QRect last = list->visualRect(list->model()->index(3, 0));
  // Four lines leave free space in a sheet 400 pixels high, so a point 20 pixels under the last
  // one lies in the list but on no line.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(list->SelectedLine(), -1);
  // A double click asks once, for its first click.
  const QPoint centre = list->visualRect(list->model()->index(2, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
  // The first click of the pair was sent separately above. The spy confirms that the view saw a
  // double click, so the single request below is a real result and not a lost event.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(doubleClicks.count(), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].word, 4);
}

TEST_F(CrosswordTabAlone, SelectCrossResultSelectsTheLineOfAListedWordOnly) {
  Show();
  Search(QStringLiteral("к+т"));  // words 0, 1, 4, 5
  const struct {
    int word;
    bool listed;
    int line;  // the selected line afterwards
  } cases[] = {
      {-1, false, -1}, {2, false, -1},  // крот is not among the results
      {8, false, -1},  {4, true, 2},   {5, true, 3}, {0, true, 0},
  };
  for (const auto& c : cases) {
    // Without this, a refused word would leave the previous line selected and the expected -1
    // would not hold.
    list->clearSelection();
    EXPECT_EQ(tab.SelectCrossResult(c.word), c.listed) << c.word;
    EXPECT_EQ(list->SelectedLine(), c.line) << c.word;
  }
  // A word not listed leaves the line that was selected.
  EXPECT_FALSE(tab.SelectCrossResult(2));
  EXPECT_EQ(list->SelectedLine(), 0);
  EXPECT_TRUE(asked.empty());  // selections by the program open nothing
}

TEST_F(CrosswordTabAlone, HelpGoesThroughThePresenter) {
  Show();
  QTest::mouseClick(help, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Опция \"КРОССВОРД\"")));
}

// Counts the paint events of a widget.
class PaintCounter final : public QObject {
 public:
  int paints = 0;
  // Returning false lets the event go on to the widget, so counting does not stop it from
  // painting.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(CrosswordTabAlone, ReleaseOfTheLeftButtonRepaintsTheEdit) {
  Show();
  // Without the focus the edit's cursor does not blink, so only the release repaints it.
  help->setFocus();
  ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == help; }));
  PaintCounter counter;
  edit->installEventFilter(&counter);
  // Lets the paints still pending from showing the window and moving the focus happen now; the
  // counter is then set to zero, so later paints belong to the button releases.
  QApplication::processEvents();
  counter.paints = 0;
  // The right button is the control case: its release must cause no paint, which shows that the
  // paint below comes from the left button and not from mouse events in general.
  QTest::mouseRelease(edit, Qt::RightButton, {}, edit->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  QTest::mouseRelease(edit, Qt::LeftButton, {}, edit->rect().center());
  // A repaint may be queued rather than done at once, so this keeps processing events until one
  // arrives or the time runs out.
  QTRY_VERIFY(counter.paints > 0);
}

// True when the widget shows the whole of its text.
bool ShowsWholeText(const QPushButton* button) {
  // Uses the button's own font, so the check still holds when the font is enlarged.
  const QFontMetrics metrics(button->font());
  return button->width() >= metrics.horizontalAdvance(button->text()) && button->height() >= metrics.height();
}

// The pattern across the top, the two buttons under its two ends, the list
// filling the rest, nothing overlapping, in every size and every font.
void ExpectTheLayout(const CrosswordTab& tab, const char* what) {
  const auto* edit = tab.findChild<QLineEdit*>(QStringLiteral("EditFind"));
  const auto* find = tab.findChild<QPushButton*>(QStringLiteral("BtnFind"));
  const auto* help = tab.findChild<QPushButton*>(QStringLiteral("BtnHelp"));
  const auto* list = tab.findChild<CrossListBox*>(QStringLiteral("LBKrswrd"));
  // The same 8 pixels serve as the margin at the edges and as the gap between rows.
  const int m = 8;
  EXPECT_EQ(edit->geometry().topLeft(), QPoint(m, m)) << what;
  // The edit spans the sheet less both margins, 257 - 16 = 241, but never goes below its own
  // minimum width.
  EXPECT_EQ(edit->width(), std::max(edit->minimumSizeHint().width(), tab.width() - 2 * m)) << what;
  EXPECT_GE(edit->height(), QFontMetrics(edit->font()).height()) << what;
  EXPECT_EQ(find->x(), m) << what;
  // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence the
  // + 1. An edit at y 8 and 21 high has its bottom at 28, so the button starts at 37.
  EXPECT_EQ(find->y(), edit->geometry().bottom() + 1 + m) << what;
  EXPECT_EQ(help->y(), find->y()) << what;
  EXPECT_EQ(help->geometry().right(), edit->geometry().right()) << what;
  EXPECT_GT(help->x(), find->geometry().right()) << what;
  EXPECT_TRUE(ShowsWholeText(find)) << what;
  EXPECT_TRUE(ShowsWholeText(help)) << what;
  EXPECT_EQ(list->x(), m) << what;
  // The lower of the two buttons decides, so the list clears both even if their heights differ.
  EXPECT_EQ(list->y(), std::max(find->geometry().bottom(), help->geometry().bottom()) + 1 + m) << what;
  EXPECT_EQ(list->width(), edit->width()) << what;
  // The last pixel row of the sheet is height - 1. With a height of 400 the list must end at 391,
  // leaving 8 rows free.
  EXPECT_EQ(list->geometry().bottom(), tab.height() - 1 - m) << what;  // fills the rest
}

TEST_F(CrosswordTabAlone, LayoutFollowsTheSheetSize) {
  Show();
  // The last size takes the minimum width from the tab itself, the tightest case in which both
  // buttons must still show their text side by side.
  const QSize sizes[] = {{257, 400}, {400, 300}, {tab.minimumSizeHint().width(), 200}};
  for (const QSize size : sizes) {
    tab.resize(size);
    // The layout may be redone by a posted event, so it is given time to run before the geometry
    // is read.
    QApplication::processEvents();
    const std::string what = std::to_string(size.width()) + "x" + std::to_string(size.height());
    ExpectTheLayout(tab, what.c_str());
    EXPECT_EQ(list->geometry().bottom(), tab.height() - 1 - 8) << what;
  }
  // At the usual font the controls keep their usual sizes, within a few pixels.
  tab.resize(257, 400);
  QApplication::processEvents();
  // The three figures belong together: 8 + 21 + 8 + 25 + 8 = 70 is where the list begins. The
  // tolerances leave room for fonts and styles that differ between machines.
  EXPECT_NEAR(edit->height(), 21, 4);
  EXPECT_NEAR(find->height(), 25, 6);
  EXPECT_NEAR(list->y(), 70, 10);
}

TEST_F(CrosswordTabAlone, ALargerFontGrowsTheControlsAndTheLines) {
  QFont large = tab.font();
  large.setPointSize(large.pointSize() * 2);
  tab.setFont(large);
  Show();
  Search(QStringLiteral("к+т"));
  // At twice the font the controls may need more than the usual 257 pixels, so the width comes
  // from the tab's own minimum.
  tab.resize(tab.minimumSizeHint().width(), 300);
  QApplication::processEvents();
  ExpectTheLayout(tab, "twice the font");
  const QFontMetrics metrics(list->font());
  EXPECT_GE(list->visualRect(list->model()->index(0, 0)).height(), metrics.height());
  // The minimum must hold both captions plus three gaps of 8: the left margin, the space between
  // the buttons and the right margin.
  EXPECT_GE(tab.minimumSizeHint().width(),
            QFontMetrics(find->font()).horizontalAdvance(find->text() + help->text()) + 3 * 8);
}

TEST_F(CrosswordTabAlone, TheListTakesItsColoursFromThePalette) {
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  // Set on the tab only. The children inherit it as long as they set no such colours of their own,
  // and the checks below would catch a fixed colour in the list or the edit.
  tab.setPalette(dark);
  Show();
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(30, 30, 30));
  EXPECT_EQ(list->palette().color(QPalette::Text), QColor(230, 230, 230));
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(30, 30, 30));
}

TEST_F(CrosswordTabAlone, EveryControlHasAnAccessibleNameAndTheListItsCurrentLine) {
  Show();
  const struct {
    QWidget* widget;
    QString name;
  } cases[] = {
      {edit, QStringLiteral("Шаблон слова")},
      {find, QStringLiteral("Искать")},
      {help, QStringLiteral("Помощь")},
      {list, QStringLiteral("Найденные слова")},
  };
  for (const auto& c : cases) {
    // Qt owns the returned interface and keeps it in a cache, so the test must not delete it.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
    ASSERT_NE(iface, nullptr) << c.widget->objectName().toStdString();
    EXPECT_EQ(iface->text(QAccessible::Name), c.name) << c.widget->objectName().toStdString();
  }
  Search(QStringLiteral("к+т"));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::List);
  QAccessibleInterface* current = iface->focusChild();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(QAccessible::Name), QStringLiteral("кит"));
}

// A list box showing every entry of words, in order.
void ShowAll(CrossListBox& list, const ListLines& words, GrowList<std::int32_t>& hits) {
  // Fills hits with 0, 1, 2 and so on, so that a line number equals its word index. SetRows hands
  // over the words and hits before ShowHits displays them.
  hits.Clear();
  for (std::size_t w = 0; w < words.size(); ++w) hits.Append(static_cast<std::int32_t>(w));
  list.SetRows(words, hits);
  list.ShowHits();
}

TEST(CrossListBox, ClickForMouseAndKeyMovesButNotForTheProgram) {
  CrossListBox list;
  const ListLines words{Cp1251("кот"), Cp1251("кит"), Cp1251("кат")};
  GrowList<std::int32_t> hits(1000);
  ShowAll(list, words, hits);
  list.resize(200, 100);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QApplication::setActiveWindow(&list);
  list.setFocus();
  // Created after the list is filled, so the counts below start from zero.
  QSignalSpy clicks(&list, &CrossListBox::Click);
  const auto rowCenter = [&](int row) { return list.visualRect(list.model()->index(row, 0)).center(); };

  // The steps build on one another: each begins with the selection the previous one left, and
  // clicks is the running total. After End the selection is 2 and the total 3; SetSelectedLine(0)
  // moves the selection but keeps the total at 3. A left click counts even on the line already
  // selected (4 to 5), while a key counts only when it moves. Adding or reordering a step changes
  // the figures after it.
  const struct {
    const char* what;
    std::function<void()> act;
    int selected;
    int clicks;
  } steps[] = {
      {"Down with nothing selected picks the first line", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 0, 1},
      {"Down", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 1, 2},
      {"End", [&] { QTest::keyClick(&list, Qt::Key_End); }, 2, 3},
      {"Down on the last line moves nothing", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 2, 3},
      {"selection by the program", [&] { list.SetSelectedLine(0); }, 0, 3},
      {"left click on another line", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCenter(1)); }, 1,
       4},
      {"left click on the selected line", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCenter(1)); },
       1, 5},
      {"right click", [&] { QTest::mouseClick(list.viewport(), Qt::RightButton, {}, rowCenter(1)); }, 1, 5},
      {"Up", [&] { QTest::keyClick(&list, Qt::Key_Up); }, 0, 6},
      {"Home on the first line moves nothing", [&] { QTest::keyClick(&list, Qt::Key_Home); }, 0, 6},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(list.SelectedLine(), step.selected) << step.what;
    EXPECT_EQ(clicks.count(), step.clicks) << step.what;
  }
  // The usual font keeps the usual line height.
  EXPECT_EQ(list.visualRect(list.model()->index(1, 0)).height(), CrossListBox::kLineHeight);
}

TEST(CrossListBox, EnterIsRaisedAndNotPassedOn) {
  CrossListBox list;
  const ListLines words{Cp1251("кот")};
  GrowList<std::int32_t> hits(1000);
  ShowAll(list, words, hits);
  QSignalSpy enter(&list, &CrossListBox::EnterPressed);
  QSignalSpy clicks(&list, &CrossListBox::Click);
  // Return and the Enter of the number pad have different key codes, and both must raise the
  // signal, giving 2. Neither may count as a click on a line.
  QTest::keyClick(&list, Qt::Key_Return);
  QTest::keyClick(&list, Qt::Key_Enter);
  EXPECT_EQ(enter.count(), 2);
  EXPECT_EQ(clicks.count(), 0);
}

}  // namespace
}  // namespace spravka
