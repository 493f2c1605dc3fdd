// The three result lists (search results, crossword words, dictionary
// headwords): whatever the reader does with the mouse or the keys, the
// selected line is the one whose page or article is on screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

#include "gui/reader_book.h"
#include "ui/common/skin_list_box.h"

namespace spravka {
namespace {

using namespace spravka::test;

struct Gesture {
  const char* what;
  std::function<void(QAbstractItemView*)> act;
};

// Presses on `from`, moves over the centre of each line on the way and releases on `to`. From 3 to
// 1 the loop visits 3 and 2, and the move after it reaches 1. With equal lines the loop does not
// run and a single move is left.
void Drag(QAbstractItemView* list, int from, int to) {
  QWidget* viewport = list->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, LineCentre(list, from));
  for (int line = from; line != to; line += to > from ? 1 : -1) {
    QTest::mouseMove(viewport, LineCentre(list, line));
  }
  QTest::mouseMove(viewport, LineCentre(list, to));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, LineCentre(list, to));
}

// Each runs on a list of four lines whose line 0 is selected and shown.
const Gesture kGestures[] = {
    {"right click on another line",
     [](QAbstractItemView* l) { QTest::mouseClick(l->viewport(), Qt::RightButton, {}, LineCentre(l, 2)); }},
    {"middle click on another line",
     [](QAbstractItemView* l) { QTest::mouseClick(l->viewport(), Qt::MiddleButton, {}, LineCentre(l, 3)); }},
    {"right double click on another line",
     [](QAbstractItemView* l) { QTest::mouseDClick(l->viewport(), Qt::RightButton, {}, LineCentre(l, 1)); }},
    {"left drag over two lines", [](QAbstractItemView* l) { Drag(l, 0, 2); }},
    {"left drag back up", [](QAbstractItemView* l) { Drag(l, 3, 1); }},
    {"Ctrl+click on the selected line",
     [](QAbstractItemView* l) {
       // In Qt's views Ctrl+click can toggle a selected line off; that would leave zero lines
       // selected and fail the count.
       QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, LineCentre(l, 0));
     }},
    {"Ctrl+click on another line",
     [](QAbstractItemView* l) {
       QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, LineCentre(l, 3));
     }},
    {"Shift+click on another line",
     [](QAbstractItemView* l) {
       QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ShiftModifier, LineCentre(l, 2));
     }},
    {"Ctrl+Space", [](QAbstractItemView* l) { QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier); }},
    {"Ctrl+Down", [](QAbstractItemView* l) { QTest::keyClick(l, Qt::Key_Down, Qt::ControlModifier); }},
    {"Down", [](QAbstractItemView* l) { QTest::keyClick(l, Qt::Key_Down); }},
    {"left click below the last line",
     [](QAbstractItemView* l) {
       // Three pixels above the bottom edge is empty space only while the viewport is taller than
       // its four lines.
       QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(10, l->viewport()->height() - 3));
     }},
};

class ListGestures : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the bodies can rely on a settled
  // first page.
  void SetUp() override {
    f.Show();
    QApplication::setActiveWindow(&f.form());
    ASSERT_TRUE(PageSettled(f.form()));
  }

  // Every gesture, from line 0 selected and shown: afterwards one line is
  // selected and it is the shown one.
  void CheckEveryGesture(QAbstractItemView* list, const std::function<void()>& selectFirst,
                         const std::function<int()> shownLine) {
    // A failed ASSERT in this loop leaves only this method: the remaining gestures are skipped,
    // but the calling test goes on.
    for (const Gesture& gesture : kGestures) {
      // Undoes what the previous gesture left, so that the result does not depend on the order of
      // the table.
      selectFirst();
      ASSERT_TRUE(PageSettled(f.form()));
      ASSERT_EQ(CurrentLine(*list), 0) << gesture.what;
      ASSERT_EQ(shownLine(), 0) << gesture.what;
      list->setFocus();
      gesture.act(list);
      ASSERT_TRUE(PageSettled(f.form()));
      const QList<int> selected = SelectedLines(*list);
      // Also guards front() below, which needs a non-empty list.
      ASSERT_EQ(selected.size(), 1) << gesture.what;
      EXPECT_EQ(selected.front(), shownLine()) << gesture.what;
    }
  }

  TempBook book = ReaderBook();
  // Takes its root from `book`, so it must be declared after it; it is also destroyed first, while
  // the book still exists.
  FormFixture f{book.root()};
};

TEST_F(ListGestures, SearchResultsShowThePageOfTheSelectedLine) {
  auto* tabs = Named<QTabWidget>(&f.form(), "SeSkinPageControl1");
  auto* list = Named<QListView>(&f.form(), "LBGlobalSearch");
  tabs->setCurrentIndex(1);
  auto* edit = Named<QLineEdit>(&f.form(), "EditGlobalSearch");
  TypeText(edit, QStringLiteral("сад"));
  // Typing alone must not fill the list; the search runs on Return.
  ASSERT_EQ(LineCount(*list), 0);
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(LineCount(*list), 4);
  const auto shownLine = [&] { return ShownPage(f.form()).mid(1, 1).toInt() - 1; };  // p1 is line 0
  CheckEveryGesture(
      list, [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, LineCentre(list, 0)); }, shownLine);

  // A re-sort follows the line that is shown.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, LineCentre(list, 1));
  ASSERT_TRUE(PageSettled(f.form()));
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, LineCentre(list, 3));
  QTest::mouseClick(Named<QPushButton>(&f.form(), "LBGlobalSearchBtn2"), Qt::LeftButton);  // fewest first
  ASSERT_EQ(SelectedLines(*list).size(), 1);
  // The row may have moved in the sort, so the line is recognised by its title, the text before
  // the first tab.
  EXPECT_EQ(LineText(*list, SelectedLines(*list).front()).section(QLatin1Char('\t'), 0, 0), QStringLiteral("Тема 2"));
  EXPECT_EQ(ShownPage(f.form()), QStringLiteral("p2.htm"));
}

TEST_F(ListGestures, CrosswordWordsShowThePageOfTheSelectedWord) {
  auto* tabs = Named<QTabWidget>(&f.form(), "SeSkinPageControl1");
  tabs->setCurrentIndex(2);
  // Searched for inside its own tab, because the dictionary window has an EditFind too.
  auto* edit = Named<QLineEdit>(Named<QWidget>(&f.form(), "KrswrdTabSheet"), "EditFind");
  auto* list = Named<SkinListBox>(&f.form(), "LBKrswrd");
  TypeText(edit, QStringLiteral("к+т"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(list->count(), 4);
  const auto shownLine = [&] { return ShownPage(f.form()).mid(1, 1).toInt() - 1; };  // k1 is line 0
  CheckEveryGesture(
      list, [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, LineCentre(list, 0)); }, shownLine);
}

TEST_F(ListGestures, DictionaryShowsTheArticleOfTheSelectedHeadword) {
  QTest::mouseClick(Named<QToolButton>(&f.form(), "BtnDic"), Qt::LeftButton);
  auto* dialog = Named<QDialog>(&f.form(), "FormDic");
  ASSERT_TRUE(dialog && dialog->isVisible());
  auto* edit = Named<QLineEdit>(dialog, "EditFind");
  auto* list = Named<SkinListBox>(dialog, "SeSkinListBox1");
  // shownLine reads the number from this text: "Статья " fills indexes 0 to 6, so the digit is at
  // 7. An empty article gives -1.
  auto* article = Named<QPlainTextEdit>(&f.form(), "RichEdit1");
  edit->setFocus();
  TypeText(edit, QStringLiteral("к"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(list->count(), 4);
  // "Статья 1: кот" is the article of line 0.
  const auto shownLine = [&] { return article->toPlainText().mid(7, 1).toInt() - 1; };
  CheckEveryGesture(
      list, [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, LineCentre(list, 0)); }, shownLine);
}

// The first Down from no selection opens the first line; each further key
// that moves the selection opens its line.
TEST_F(ListGestures, KeysOpenDictionaryArticles) {
  QTest::mouseClick(Named<QToolButton>(&f.form(), "BtnDic"), Qt::LeftButton);
  auto* dialog = Named<QDialog>(&f.form(), "FormDic");
  auto* edit = Named<QLineEdit>(dialog, "EditFind");
  auto* list = Named<SkinListBox>(dialog, "SeSkinListBox1");
  auto* article = Named<QPlainTextEdit>(&f.form(), "RichEdit1");
  auto* articleWindow = Named<QDialog>(&f.form(), "FormDicShow");
  edit->setFocus();
  TypeText(edit, QStringLiteral("к"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(list->count(), 4);
  // Filling the list opens no article; only then does the visibility check in the loop say
  // something about the first key.
  ASSERT_FALSE(articleWindow->isVisible());
  list->setFocus();
  // Each row starts where the one before it ended, so the order matters: none, 0, 1, 3 (the last
  // of four), 2, 0.
  const struct {
    Qt::Key key;
    int line;
  } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, 3}, {Qt::Key_Up, 2}, {Qt::Key_Home, 0}};
  for (const auto& step : steps) {
    QTest::keyClick(list, step.key);
    EXPECT_EQ(CurrentLine(*list), step.line);
    EXPECT_TRUE(articleWindow->isVisible());
    EXPECT_EQ(article->toPlainText().trimmed(),
              QStringLiteral("Статья %1: %2").arg(step.line + 1).arg(list->LineText(step.line)));
  }
}

}  // namespace
}  // namespace spravka
