// The contents tab on its own, over contents lines made here.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <optional>
#include <vector>

#include "contents/contents_reader.h"
#include "core/contents/contents_parser.h"
#include "gui/tooltip_reader.h"
#include "gui/wait_for.h"
#include "ui/common/text_convert.h"
#include "ui/contents/contents_tab.h"

namespace spravka {
namespace {

// A shown tab over the lines of a contents file.
class TabFixture final {
 public:
  explicit TabFixture(const StringList& fileLines)
      : contents(ParseContents(fileLines)), tab(contents.TopicTitles, contents.TopicFiles, contents.lines) {
    tab.ShowTopics();
    tab.resize(300, 300);
    tab.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&tab));
  }
  QTreeWidget& tree() { return *test::ContentsTreeOf(tab); }
  std::vector<int> Requested(const QSignalSpy& spy) const {
    std::vector<int> topics;
    for (const QList<QVariant>& call : spy) topics.push_back(call.at(0).toInt());
    return topics;
  }

  Contents contents;
  ContentsTab tab;
};

// 0 A, 1 B under A, 2 C under B, 3 D under C, 4 an empty line, 5 E.
const StringList kDeep = {"A", "\tB", "\t\tC<file=c.htm>", "\t\t\tD<file=d.htm>", "", "E<file=e.htm>"};

TEST(ContentsTab, ANodeIsMadeWhenItsParentOpensOrWhenItIsAskedFor) {
  TabFixture t(kDeep);
  ASSERT_EQ(t.tree().topLevelItemCount(), 2);
  const std::vector<bool> atStart = {true, false, false, false, false, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.tab.TopicNodeMade(i), atStart[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(t.tab.SelectedTopic(), -1);  // showing the topics selects nothing

  // Asking for D makes B, C and D in their places, and opens nothing.
  QTreeWidgetItem* d = t.tab.TopicNode(3);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->text(0), QStringLiteral("D"));
  EXPECT_EQ(d->parent(), t.tab.TopicNode(2));
  EXPECT_EQ(d->parent()->parent(), t.tab.TopicNode(1));
  EXPECT_EQ(d->parent()->parent()->parent(), t.tree().topLevelItem(0));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.tab.TopicNodeMade(i)) << i;
  EXPECT_FALSE(t.tree().topLevelItem(0)->isExpanded());
  EXPECT_EQ(t.tab.TopicNode(3), d);  // made once

  // An empty line and a topic outside the lines have no node.
  for (const int none : {4, -1, 6, 1000}) {
    EXPECT_EQ(t.tab.TopicNode(none), nullptr) << none;
    EXPECT_FALSE(t.tab.TopicNodeMade(none)) << none;
  }
}

TEST(ContentsTab, AClickOrAKeyOnANodeAsksForItsTopicAndAnArrowDoesNot) {
  TabFixture t(kDeep);
  QSignalSpy requested(&t.tab, &ContentsTab::openTopicRequested);
  QTreeWidgetItem* a = t.tree().topLevelItem(0);
  QTreeWidgetItem* e = t.tree().topLevelItem(1);
  test::ClickNode(t.tree(), e);
  QTest::mouseClick(t.tree().viewport(), Qt::LeftButton, {}, test::ArrowOf(t.tree(), a));  // opens A
  ASSERT_TRUE(a->isExpanded());
  EXPECT_EQ(t.Requested(requested), std::vector<int>{5});
  QTest::keyClick(&t.tree(), Qt::Key_Up);  // B, the last row above E
  QTest::keyClick(&t.tree(), Qt::Key_Up);
  EXPECT_EQ(t.Requested(requested), (std::vector<int>{5, 1, 0}));
  EXPECT_EQ(t.tab.SelectedTopic(), 0);
  // The selected node: its arrow still only closes it, its row asks again.
  QTest::mouseClick(t.tree().viewport(), Qt::LeftButton, {}, test::ArrowOf(t.tree(), a));
  ASSERT_FALSE(a->isExpanded());
  EXPECT_EQ(t.Requested(requested), (std::vector<int>{5, 1, 0}));
  test::ClickNode(t.tree(), a);
  EXPECT_EQ(t.Requested(requested), (std::vector<int>{5, 1, 0, 0}));
  t.tab.SelectTopicNode(3);  // as Back or the state query would
  EXPECT_EQ(t.Requested(requested), (std::vector<int>{5, 1, 0, 0, 3}));
  EXPECT_TRUE(t.tab.TopicNode(1)->isExpanded());
  EXPECT_TRUE(t.tab.TopicNode(2)->isExpanded());
}

TEST(ContentsTab, TheTabGivesTheFocusToItsTree) {
  TabFixture t(kDeep);
  QApplication::setActiveWindow(&t.tab);
  t.tab.setFocus();
  EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == &t.tree(); }));
}

TEST(ContentsTab, TheTreeIsNamedAndReportsTheSelectedLine) {
  TabFixture t(kDeep);
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&t.tree());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->role(), QAccessible::Tree);
  EXPECT_EQ(tree->text(QAccessible::Name), QStringLiteral("Содержание книги"));
  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(&t.tab);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("Содержание"));

  test::ClickTopicNode(t.tab, 3);
  QAccessibleTableInterface* table = tree->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->selectedCellCount(), 1);
  // The current line, as a screen reader asks for it.
  QAccessibleInterface* current = tree->focusChild();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(QAccessible::Name), QStringLiteral("D"));
  EXPECT_TRUE(current->state().selected);
}

// Only a title the row shows cut has the whole title as its tooltip and its
// accessible description; widening the tree takes both away.
TEST(ContentsTab, ACutTitleShowsWholeAsTooltipAndDescription) {
  const QString longTitle = QStringLiteral("Обрезка плодовых деревьев весной <и> осенью & уход за садом после зимы");
  const StringList lines = {*ToCp1251(QStringLiteral("Сад")), *ToCp1251(QStringLiteral("\tКороткая<file=a.htm>")),
                            "\t" + *ToCp1251(longTitle) + "<file=b.htm>"};
  TabFixture t(lines);
  t.tab.resize(160, 300);
  ASSERT_TRUE(test::WaitFor([&] { return t.tree().viewport()->width() < 160; }));
  test::OpenAncestors(t.tree(), t.tab.TopicNode(1));
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&t.tree());
  ASSERT_NE(tree, nullptr);
  QAccessibleTableInterface* table = tree->tableInterface();
  ASSERT_NE(table, nullptr);

  const struct {
    int topic;
    int width;
    QString tip;  // the whole title, or nothing
  } cases[] = {
      {0, 160, QString()}, {1, 160, QString()}, {2, 160, longTitle}, {2, 1200, QString()}, {2, 160, longTitle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.topic << " at " << c.width);
    t.tab.resize(c.width, 300);
    ASSERT_TRUE(test::WaitFor(
        [&] { return t.tree().viewport()->width() <= c.width && t.tree().viewport()->width() > c.width - 40; }));
    QTreeWidgetItem* node = t.tab.TopicNode(c.topic);
    EXPECT_EQ(test::TooltipAt(*t.tree().viewport(), t.tree().visualItemRect(node).center()), c.tip);
    EXPECT_EQ(node->data(0, Qt::ToolTipRole).isValid(), !c.tip.isEmpty());
    // As a screen reader reads the row.
    const int row = c.topic;  // the rows in view: Сад, Короткая, the long one
    QAccessibleInterface* cell = table->cellAt(row, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Description), c.tip);
    EXPECT_EQ(cell->text(QAccessible::Name), node->text(0));
  }
  QToolTip::hideText();
}

// The application's palette for the life of one case, then the one before.
class PaletteScope final {
 public:
  explicit PaletteScope(const QPalette& palette) : before_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~PaletteScope() { QApplication::setPalette(before_); }
  PaletteScope(const PaletteScope&) = delete;
  PaletteScope& operator=(const PaletteScope&) = delete;

 private:
  QPalette before_;
};

QPalette DarkPalette() {
  QPalette dark(QColor(45, 45, 48), QColor(30, 30, 30));
  dark.setColor(QPalette::Base, QColor(25, 25, 25));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Highlight, QColor(40, 90, 160));
  dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  dark.setColor(QPalette::Inactive, QPalette::Highlight, QColor(70, 70, 70));
  dark.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(200, 200, 200));
  return dark;
}

// Under any palette the tree is drawn on the palette's base, and a selection
// looks the same with the focus elsewhere; a palette that comes later is
// followed.
TEST(ContentsTab, TheTreeTakesItsColoursFromThePalette) {
  const struct {
    const char* what;
    QPalette atStart;
    std::optional<QPalette> later;
  } cases[] = {
      {"the default palette", QApplication::palette(), std::nullopt},
      {"a dark palette", DarkPalette(), std::nullopt},
      {"a dark palette after the start", QApplication::palette(), DarkPalette()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PaletteScope scope(c.atStart);
    TabFixture t(kDeep);
    std::optional<PaletteScope> later;
    if (c.later) later.emplace(*c.later);
    const QPalette& expected = c.later ? *c.later : c.atStart;
    // A new palette reaches the widgets through the event loop.
    EXPECT_TRUE(spravka::test::WaitFor(
        [&] { return t.tree().palette().color(QPalette::Base) == expected.color(QPalette::Base); }));
    const QPalette shown = t.tree().palette();
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Base), expected.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Text), expected.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(shown.color(QPalette::Inactive, QPalette::Highlight),
              expected.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(shown.color(QPalette::Inactive, QPalette::HighlightedText),
              expected.color(QPalette::Active, QPalette::HighlightedText));
    // What the reader sees below the last row.
    const QImage drawn = t.tree().viewport()->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.width() - 2, drawn.height() - 2).rgb(), expected.color(QPalette::Base).rgb());
  }
}

}  // namespace
}  // namespace spravka
