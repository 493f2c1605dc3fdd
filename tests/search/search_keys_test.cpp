// The search tab as a reader drives it: Enter on its check boxes, the
// column buttons beside the focused list, a double click beside the lines
// and the roll buttons of its two panels.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "gui/reader_book.h"
#include "gui/wait_for.h"

namespace spravka {
namespace {

using namespace spravka::test;

class SearchKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Show();
    QApplication::setActiveWindow(&f.form());
    ASSERT_TRUE(PageSettled(f.form()));
    Named<QTabWidget>(&f.form(), "SeSkinPageControl1")->setCurrentIndex(1);
    edit = Named<QLineEdit>(&f.form(), "EditGlobalSearch");
    list = Named<QListView>(&f.form(), "LBGlobalSearch");
    ASSERT_TRUE(edit && list);
  }
  void Search() {
    TypeText(edit, QStringLiteral("сад"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(PageSettled(f.form()));
    ASSERT_EQ(LineCount(*list), 4);
  }

  TempBook book = ReaderBook();
  FormFixture f{book.root()};
  QLineEdit* edit = nullptr;
  QListView* list = nullptr;
};

TEST_F(SearchKeys, EnterOnACheckBoxPressesSearch) {
  for (const char* name : {"SeSkinCheckBoxWord", "SeSkinCheckBoxRegister"}) {
    edit->setText(QStringLiteral("сад"));
    QSignalSpy searches(list->model(), &QAbstractItemModel::modelReset);  // each search empties the list first
    auto* box = Named<QCheckBox>(&f.form(), name);
    box->setFocus();
    ASSERT_TRUE(spravka::test::WaitFor([&] { return box->hasFocus(); })) << name;
    const bool checked = box->isChecked();
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(PageSettled(f.form()));
    EXPECT_EQ(searches.count(), 1) << name;
    EXPECT_EQ(LineCount(*list), 4) << name;
    EXPECT_EQ(box->isChecked(), checked) << name;  // Enter is no tick
    EXPECT_EQ(ShownPage(f.form()), QStringLiteral("p1.htm")) << name;
    // With the button disabled Enter does nothing.
    edit->setText(QStringLiteral("   "));
    searches.clear();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(searches.count(), 0) << name;
  }
}

TEST_F(SearchKeys, ColumnButtonsLeaveTheFocusInTheList) {
  Search();
  for (const char* name : {"LBGlobalSearchBtn1", "LBGlobalSearchBtn2"}) {
    list->setFocus();
    ASSERT_TRUE(spravka::test::WaitFor([&] { return list->hasFocus(); }));
    QTest::mouseClick(Named<QPushButton>(&f.form(), name), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), list) << name;
    // The keys go on in the list: Down opens the next line.
    const int line = CurrentLine(*list);
    QTest::keyClick(QApplication::focusWidget(), line < 3 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_NE(CurrentLine(*list), line) << name;
  }
}

TEST_F(SearchKeys, DoubleClickBesideTheLinesShowsTheContents) {
  const QPoint beside(10, list->viewport()->height() - 3);
  // Before any search and after one: no line under the pointer either way.
  for (bool searched : {false, true}) {
    Named<QTabWidget>(&f.form(), "SeSkinPageControl1")->setCurrentIndex(1);
    if (searched) Search();
    list->setFocus();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(Named<QTabWidget>(&f.form(), "SeSkinPageControl1")->currentIndex(), 0) << searched;
    auto* tree = Named<QTreeWidget>(&f.form(), "TreeCat");
    EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == tree; })) << searched;
  }
}

TEST_F(SearchKeys, EachPanelRollsUpAndDownAgain) {
  Search();
  auto* query = Named<QFrame>(&f.form(), "GSRPanel1");
  auto* results = Named<QFrame>(&f.form(), "GSRPanel2");
  const struct {
    QFrame* panel;
    const char* button;
    QList<QWidget*> controls;
    QFrame* other;
  } panels[] = {
      {query,
       "GSRPanel1RollButton",
       {edit, Named<QWidget>(query, "SeSkinCheckBoxWord"), Named<QWidget>(query, "ButtonGlobalSearch")},
       results},
      {results,
       "GSRPanel2RollButton",
       {list, Named<QWidget>(results, "PB1"), Named<QWidget>(results, "LBGlobalSearchBtn1")},
       query},
  };
  for (const auto& p : panels) {
    const std::string name = p.panel->objectName().toStdString();
    auto* roll = Named<QToolButton>(p.panel, p.button);
    ASSERT_TRUE(roll) << name;
    ASSERT_TRUE(roll->isVisible()) << name;
    const QRect unrolled = p.panel->geometry();
    const QRect otherUnrolled = p.other->geometry();
    QTest::mouseClick(roll, Qt::LeftButton);
    // The tab lays itself out from the event loop.
    EXPECT_TRUE(spravka::test::WaitFor([&] { return p.panel->height() < 30; })) << name;
    EXPECT_TRUE(roll->isVisible()) << name;
    for (QWidget* control : p.controls) EXPECT_FALSE(control->isVisible()) << name;
    if (p.panel == query) {
      // The results take the room.
      EXPECT_TRUE(spravka::test::WaitFor([&] { return p.other->height() > otherUnrolled.height(); })) << name;
    } else {
      EXPECT_EQ(p.panel->y(), query->geometry().bottom() + 1) << name;  // rolled up under the query
    }
    EXPECT_EQ(p.other->geometry().width(), otherUnrolled.width()) << name;

    QTest::mouseClick(roll, Qt::LeftButton);
    EXPECT_TRUE(spravka::test::WaitFor([&] {
      return p.panel->geometry() == unrolled && p.other->geometry() == otherUnrolled;
    })) << name;
    for (QWidget* control : p.controls) EXPECT_TRUE(control->isVisible()) << name;
  }
  // The list is back where the panel's layout put it, with its lines.
  EXPECT_EQ(LineCount(*list), 4);
  EXPECT_GT(list->height(), 4 * 16);
}

}  // namespace
}  // namespace spravka
