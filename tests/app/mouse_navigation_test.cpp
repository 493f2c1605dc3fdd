// The mouse's Back and Forward buttons over the main window do what the
// toolbar's Back and Forward do, over the page as over the other controls.
#include <gtest/gtest.h>

#include <QToolButton>
#include <QTreeWidget>

#include "gui/reader_book.h"

namespace spravka {
namespace {

using namespace spravka::test;

// The widget that gets a mouse event at the centre of `area`.
QWidget* DeepestAt(QWidget* area) {
  QWidget* child = area->childAt(area->rect().center());
  return child ? child : area;
}

TEST(MouseNavigation, BackAndForwardButtonsWalkTheHistory) {
  TempBook book = ReaderBook();
  FormFixture f(book.root());
  f.Show();
  QApplication::setActiveWindow(&f.form());
  auto* tree = Named<QTreeWidget>(&f.form(), "TreeCat");
  auto* back = Named<QToolButton>(&f.form(), "SeSkinBtnBack");
  auto* forward = Named<QToolButton>(&f.form(), "SeSkinBtnForward");
  ASSERT_TRUE(PageSettled(f.form()));
  tree->expandAll();
  QTreeWidgetItem* folder = tree->topLevelItem(0);
  for (int page = 0; page < 3; ++page) {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(folder->child(page)).center());
    ASSERT_TRUE(PageSettled(f.form()));
  }
  ASSERT_EQ(ShownPage(f.form()), QStringLiteral("p3.htm"));

  const struct {
    const char* over;
    QWidget* widget;
    Qt::MouseButton button;
    const char* page;
    bool backEnabled, forwardEnabled;
  } steps[] = {
      {"the page", DeepestAt(test::Page(f.form())), Qt::BackButton, "p2.htm", true, true},
      {"the contents tree", tree->viewport(), Qt::BackButton, "p1.htm", false, true},
      {"the first page: nothing further back", DeepestAt(test::Page(f.form())), Qt::BackButton, "p1.htm", false, true},
      {"the toolbar", back, Qt::ForwardButton, "p2.htm", true, true},
      {"the page", DeepestAt(test::Page(f.form())), Qt::ForwardButton, "p3.htm", true, false},
      {"the last page: nothing further on", tree->viewport(), Qt::ForwardButton, "p3.htm", true, false},
  };
  for (const auto& step : steps) {
    QTest::mouseClick(step.widget, step.button, {}, step.widget->rect().center());
    ASSERT_TRUE(PageSettled(f.form()));
    EXPECT_EQ(ShownPage(f.form()), QString::fromLatin1(step.page)) << step.over;
    EXPECT_EQ(back->isEnabled(), step.backEnabled) << step.over;
    EXPECT_EQ(forward->isEnabled(), step.forwardEnabled) << step.over;
  }
  // The tree follows the walk, as with the toolbar's buttons.
  ASSERT_EQ(tree->selectedItems().size(), 1);
  EXPECT_EQ(tree->selectedItems().front()->text(0), QStringLiteral("Тема 3"));
}

}  // namespace
}  // namespace spravka
