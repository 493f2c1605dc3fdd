// The contents tree opens a topic for a left click on its node and for a key
// that moves the selection, and for nothing else: Back then walks only
// through pages the reader chose.
#include <gtest/gtest.h>

#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "gui/reader_book.h"

namespace spravka {
namespace {

using namespace spravka::test;

class ContentsGestures : public ::testing::Test {
 public:
  void SetUp() override {
    f.Show();
    QApplication::setActiveWindow(&f.form());
    tree = Named<QTreeWidget>(&f.form(), "TreeCat");
    back = Named<QToolButton>(&f.form(), "SeSkinBtnBack");
    ASSERT_TRUE(tree && back);
    ASSERT_TRUE(PageSettled(f.form()));
    // Row asks for the rectangles of the folder's children, which are visible just while the
    // folder is open.
    tree->expandAll();
    tree->setFocus();
  }

  // Row r of the tree: 0 the folder, 1..4 its pages.
  QPoint Row(int r) const {
    QTreeWidgetItem* folder = tree->topLevelItem(0);
    return tree->visualItemRect(r == 0 ? folder : folder->child(r - 1)).center();
  }
  QString SelectedTitle() const {
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    // Anything but a single selected node gives a count such as "(0 selected)", which matches no
    // title and shows up in the failure.
    return selected.size() == 1 ? selected.front()->text(0) : QStringLiteral("(%1 selected)").arg(selected.size());
  }
  void Click(int row) {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, Row(row));
    // Waiting here keeps the visits in order, with the page in place before the next click. A
    // failed ASSERT leaves Click alone; the calling test goes on.
    ASSERT_TRUE(PageSettled(f.form()));
  }

  // The form is built on the book's directory, so book must be declared before f and is destroyed
  // after it.
  TempBook book = ReaderBook();
  FormFixture f{book.root()};
  QTreeWidget* tree = nullptr;
  QToolButton* back = nullptr;
};

TEST_F(ContentsGestures, OnlyALeftClickOrAKeyOpensAndTheSelectionIsWhatIsShown) {
  const struct {
    const char* what;
    std::function<void(ContentsGestures&)> act;
  } gestures[] = {
      {"right click",
       [](ContentsGestures& t) { QTest::mouseClick(t.tree->viewport(), Qt::RightButton, {}, t.Row(3)); }},
      {"middle click",
       [](ContentsGestures& t) { QTest::mouseClick(t.tree->viewport(), Qt::MiddleButton, {}, t.Row(4)); }},
      {"right double click",
       [](ContentsGestures& t) { QTest::mouseDClick(t.tree->viewport(), Qt::RightButton, {}, t.Row(2)); }},
      {"Ctrl+click on the selected node",
       [](ContentsGestures& t) {
         // In Qt's usual tree Ctrl+click takes a selected node out of the selection; here it must
         // stay selected.
         QTest::mouseClick(t.tree->viewport(), Qt::LeftButton, Qt::ControlModifier, t.Row(1));
       }},
      {"Ctrl+Space", [](ContentsGestures& t) { QTest::keyClick(t.tree, Qt::Key_Space, Qt::ControlModifier); }},
      {"left click beside the nodes",
       [](ContentsGestures& t) {
         // A point close to the bottom edge of the viewport, below the five rows.
         QTest::mouseClick(t.tree->viewport(), Qt::LeftButton, {}, QPoint(5, t.tree->viewport()->height() - 3));
       }},
      {"a press dragged over the other nodes",
       [](ContentsGestures& t) {
         QWidget* viewport = t.tree->viewport();
         QTest::mousePress(viewport, Qt::LeftButton, {}, t.Row(2));
         // The button stays down over rows 3, 4 and 0, so a selection that followed the pointer
         // would end on the folder.
         for (int r = 3; r <= 4; ++r) QTest::mouseMove(viewport, t.Row(r));
         QTest::mouseMove(viewport, t.Row(0));
         QTest::mouseRelease(viewport, Qt::LeftButton, {}, t.Row(0));
       }},
  };
  // Each gesture starts from "Тема 1" chosen after "Тема 4", so Back leads to "Тема 4".
  for (const auto& gesture : gestures) {
    Click(4);
    Click(1);
    ASSERT_EQ(ShownPage(f.form()), QStringLiteral("p1.htm")) << gesture.what;
    // The label decides which result is expected, so the word "dragged" must stay in the drag's
    // entry and out of the others.
    const bool drag = std::string(gesture.what).find("dragged") != std::string::npos;
    gesture.act(*this);
    ASSERT_TRUE(PageSettled(f.form()));
    // The drag's press chose "Тема 2"; nothing else chose anything.
    const QString expectedPage = drag ? QStringLiteral("p2.htm") : QStringLiteral("p1.htm");
    EXPECT_EQ(ShownPage(f.form()), expectedPage) << gesture.what;
    EXPECT_EQ(SelectedTitle(), drag ? QStringLiteral("Тема 2") : QStringLiteral("Тема 1")) << gesture.what;
    // Back shows whether the gesture added to the history: p4, p1 leads back to p4, while the
    // drag's p4, p1, p2 leads back to p1.
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(PageSettled(f.form()));
    EXPECT_EQ(ShownPage(f.form()), drag ? QStringLiteral("p1.htm") : QStringLiteral("p4.htm")) << gesture.what;
  }
}

TEST_F(ContentsGestures, KeysThatMoveTheSelectionOpenEachNode) {
  Click(1);
  const struct {
    Qt::Key key;
    const char* page;
  } steps[] = {{Qt::Key_Down, "p2.htm"}, {Qt::Key_End, "p4.htm"}, {Qt::Key_Up, "p3.htm"}};
  // The steps follow on from each other: from page 1, Down gives 2, End gives 4 and Up gives 3.
  for (const auto& step : steps) {
    QTest::keyClick(tree, step.key);
    ASSERT_TRUE(PageSettled(f.form()));
    EXPECT_EQ(ShownPage(f.form()), QString::fromLatin1(step.page));
  }
}

}  // namespace
}  // namespace spravka
