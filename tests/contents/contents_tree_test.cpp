/*
 * Builds small books whose index.cfg differs from test to test, shows them in the real form and
 * checks the contents tree that results. A book's files are all in place before FormFixture is
 * constructed on its root, and Show then does the loading, so messages, topic titles and the first
 * selection are checked after it. Nodes are made on demand: some tests force them through
 * TopicNode, others open them with mouse and keys to see when they appear. Signal spies count what
 * the tree and the tab announce.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/main_window.h"
#include "contents/contents_reader.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::ContentsTabOf;
using test::ContentsTreeOf;
using test::FormFixture;
using test::TempBook;

TempBook BookWithContents(const std::string& index) {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/index.cfg", index);
  book.WriteText("Data/Information/a.htm", "<html><body>Страница А</body></html>");
  for (const char* list :
       {"Data/Cfg/Lb.bs", "Data/Cfg/LB_1.BS", "Data/Cfg/cross.cd", "Data/Cfg/text.cd", "Data/Cfg/page.cd"}) {
    book.WriteText(list, "x\r\n");
  }
  return book;
}

// The whole tree as text, one line per node, indented by two spaces per
// level; every node is made first.
QString Shape(QWidget& form) {
  ContentsTab* tab = ContentsTabOf(form);
  // Called for its effect of making the node, so the result is dropped. The loop runs over titles,
  // not nodes, because a blank line counts as a topic but gives a null node.
  for (int i = 0; i < static_cast<int>(test::Window(form).Book().TopicTitles.size()); ++i) tab->TopicNode(i);
  QTreeWidget* tree = ContentsTreeOf(form);
  QString out;
  // A lambda cannot call itself by an auto name, hence std::function captured by reference. The
  // parent's line is written before its children's, which gives the order of the tree on screen.
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
    out += QString(level * 2, QLatin1Char(' ')) + item->text(0) + QLatin1Char('\n');
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), level + 1);
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
  return out;
}

// E has two tabs straight after D with none, so it skips a level: it is reported but still hangs
// under D. F, with one tab, then becomes a sibling of B under A, not of E under D.
TEST(ContentsTree, AJumpOfDepthJoinsTheEarlierBranch) {
  TempBook book = BookWithContents("A\r\n\tB\r\n\t\tK\r\nD\r\n\t\tE\r\n\tF\r\n");
  FormFixture f(book.root());
  f.Show();
  EXPECT_EQ(Shape(f.form()), QStringLiteral("A\n  B\n    K\n  F\nD\n  E\n"));
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].kind, SkinMessage::Kind::Plain);
  EXPECT_EQ(f.messages[0].text, QStringLiteral("Ошибка E1 в файле дерева для:\n\t\tE"));
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 0);  // loading went on
}

TEST(ContentsTree, ReportsComeInLineOrderAndTheLinesStillMakeNodes) {
  TempBook book = BookWithContents("A<b>\r\nT<file=> \r\n\t\t\r\nP<file=a.htm>\r\n");
  FormFixture f(book.root());
  f.Show();
  QStringList texts;
  for (const auto& m : f.messages) texts << m.text;
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Ошибка E2 в файле дерева для:\nA<b>"),
                                QStringLiteral("Ошибка E3 в файле дерева для:\nA<b>"),
                                QStringLiteral("Ошибка E3 в файле дерева для:\nT<file=> ")}));
  // The tab-only line takes index 2 and makes no node; loading goes on past it.
  EXPECT_EQ(Shape(f.form()), QStringLiteral("A<b>\nT\nP\n"));
  ContentsTab* tab = ContentsTabOf(f.form());
  ASSERT_EQ(f.window().Book().TopicTitles.size(), 4u);
  EXPECT_EQ(tab->TopicNode(2), nullptr);
  EXPECT_EQ(tab->TopicNode(3)->text(0), QStringLiteral("P"));
  // The first topic is selected at start-up even though its line was reported.
  EXPECT_EQ(ContentsTreeOf(f.form())->currentItem(), tab->TopicNode(0));
}

TEST(ContentsTree, FoldersAndPagesHaveTheirPictures) {
  TempBook book = BookWithContents("Раздел\r\n\tP<file=a.htm>\r\n");
  FormFixture f(book.root());
  f.Show();
  ContentsTab* tab = ContentsTabOf(f.form());
  ASSERT_EQ(f.window().Book().TopicTitles.size(), 2u);
  // QIcon has no equality operator, so both icons are drawn at 16 pixels and compared as images.
  // The null checks are needed as well: one missing picture would also differ from the other.
  const QImage folderPicture = tab->TopicNode(0)->icon(0).pixmap(16).toImage();
  const QImage pagePicture = tab->TopicNode(1)->icon(0).pixmap(16).toImage();
  EXPECT_FALSE(folderPicture.isNull());
  EXPECT_FALSE(pagePicture.isNull());
  EXPECT_NE(folderPicture, pagePicture);
}

TEST(ContentsTree, TopicZeroOpensAtStartUpWhenItIsAPage) {
  TempBook book = BookWithContents("Начало<file=a.htm>\r\nРаздел\r\n");
  FormFixture f(book.root());
  // The spy has to exist before Show, which starts the load. The signal may already have come by
  // the time of the check, so count() is looked at first; wait() alone would wait for a second
  // one.
  QSignalSpy done(test::Page(f.form()), &PageView::DocumentComplete);
  f.Show();
  ASSERT_TRUE(done.count() > 0 || done.wait(20000));
  ASSERT_TRUE(
      spravka::test::WaitFor([&] { return test::Page(f.form())->Idle(); }, 20000));  // the page's text comes in after
  EXPECT_EQ(test::Page(f.form())->LocationURL(), QStringLiteral("\\Data\\Information\\a.htm"));
  EXPECT_EQ(test::Page(f.form())->PageText(), QStringLiteral("Страница А"));
  // The opening at start-up is itself the first history entry.
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, 1);
}

// The empty line is topic 0 and has no node. The page on the next line is not taken in its place,
// so nothing is selected, loaded or recorded.
TEST(ContentsTree, AnEmptyFirstLineOpensNothingAtStartUp) {
  TempBook book = BookWithContents("\r\nНачало<file=a.htm>\r\n");
  FormFixture f(book.root());
  f.Show();
  // Runs the pending events once, so that an opening queued during Show would be seen by the
  // checks below.
  QTest::qWait(0);
  EXPECT_EQ(f.window().Book().TopicTitles.size(), 2u);
  EXPECT_EQ(ContentsTabOf(f.form())->TopicNode(0), nullptr);
  EXPECT_TRUE(ContentsTreeOf(f.form())->selectedItems().isEmpty());
  EXPECT_FALSE(test::Page(f.form())->Busy());
  EXPECT_TRUE(test::Page(f.form())->LocationURL().isEmpty());
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, 0);
}

TEST(ContentsTree, SelectingTheSelectedNodeRaisesNoChange) {
  TempBook book = BookWithContents("A\r\n\tB\r\n\t\tC<file=a.htm>\r\n");
  FormFixture f(book.root());
  f.Show();
  ContentsTab* tab = ContentsTabOf(f.form());
  QTreeWidget* tree = ContentsTreeOf(f.form());
  // The spies are made after Show so that the selection at start-up is not counted.
  QSignalSpy changes(tree, &QTreeWidget::itemSelectionChanged);
  QSignalSpy opens(tab, &ContentsTab::openTopicRequested);
  tab->SelectTopicNode(0);  // already selected at start-up
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(opens.count(), 0);
  QTreeWidgetItem* a = tree->topLevelItem(0);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, test::ArrowOf(*tree, a));  // opens A
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, test::ArrowOf(*tree, a));  // and closes it
  // A has to be closed here, or the expansion checked after SelectTopicNode(2) would prove
  // nothing.
  ASSERT_FALSE(a->isExpanded());
  EXPECT_EQ(changes.count(), 0);  // the arrow selects nothing
  tab->SelectTopicNode(2);        // reveals it
  EXPECT_EQ(changes.count(), 1);
  ASSERT_EQ(opens.count(), 1);
  // The signal carries the topic index, the line's place in index.cfg counted from 0.
  EXPECT_EQ(opens[0][0].toInt(), 2);
  EXPECT_EQ(tab->SelectedTopic(), 2);
  EXPECT_TRUE(tab->TopicNode(0)->isExpanded());
  EXPECT_TRUE(tab->TopicNode(1)->isExpanded());
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{tab->TopicNode(2)});
  // Valid indexes are 0 to 2, so these are one below, one just past the end and one far beyond.
  // They are ignored, and the counts stay at 1.
  for (const int invalid : {-1, 3, 100}) tab->SelectTopicNode(invalid);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(opens.count(), 1);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, test::ArrowOf(*tree, a));  // every node may be closed
  EXPECT_FALSE(a->isExpanded());
}

TEST(ContentsTree, ChildrenAppearWhenTheReaderOpensANode) {
  TempBook book = BookWithContents("A\r\n\tB\r\n\t\tC<file=a.htm>\r\n\tD\r\nE\r\n");
  FormFixture f(book.root());
  f.Show();
  ContentsTab* tab = ContentsTabOf(f.form());
  QTreeWidget* tree = ContentsTreeOf(f.form());
  QTreeWidgetItem* a = tree->topLevelItem(0);
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  // A has no child items yet, so the policy must force the arrow; without it the reader could not
  // open A. E has no children in the file and needs no arrow.
  EXPECT_EQ(a->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  EXPECT_EQ(tree->topLevelItem(1)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
  // Keys act on the current item, so A is made current before the Right key is sent.
  test::ClickNode(*tree, a);
  ASSERT_EQ(tree->currentItem(), a);
  EXPECT_EQ(a->childCount(), 0);         // nothing is made before A opens
  QTest::keyClick(tree, Qt::Key_Right);  // opens A
  ASSERT_EQ(a->childCount(), 2);
  EXPECT_EQ(a->child(0)->text(0), QStringLiteral("B"));
  EXPECT_EQ(a->child(1)->text(0), QStringLiteral("D"));
  EXPECT_EQ(a->child(0)->childCount(), 0);  // B's children wait until B opens
  // TopicNodeMade only asks, while TopicNode makes the node, so the question has to come first.
  EXPECT_FALSE(tab->TopicNodeMade(2));
  EXPECT_EQ(tab->TopicNode(2)->text(0), QStringLiteral("C"));
  EXPECT_TRUE(tab->TopicNodeMade(2));
  // Asking for C directly puts it under the B that already exists.
  EXPECT_EQ(tab->TopicNode(2)->parent(), a->child(0));
  QTest::keyClick(tree, Qt::Key_Left);
  ASSERT_FALSE(a->isExpanded());
  QTest::keyClick(tree, Qt::Key_Right);  // opening again makes nothing twice
  EXPECT_TRUE(a->isExpanded());
  EXPECT_EQ(a->childCount(), 2);
}

// Unlike a faulty line, which gives a Plain message and lets loading go on, a missing file gives
// one Exception message and stops it. The form is then left on tab 1, not on tab 0.
TEST(ContentsTree, AMissingContentsFileEndsTheShowingSequence) {
  TempBook book = BookWithContents("A\r\n");
  book.Remove("Data/Shared/index.cfg");
  FormFixture f(book.root());
  f.Show();
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].kind, SkinMessage::Kind::Exception);
  EXPECT_EQ(f.messages[0].text,
            QString::fromStdString("Cannot open file " + book.root().string() + "/Data/Shared/index.cfg"));
  EXPECT_EQ(ContentsTreeOf(f.form())->topLevelItemCount(), 0);
  EXPECT_TRUE(f.window().Book().TopicTitles.empty());
  EXPECT_TRUE(f.window().Book().Dic.DicWords.empty());  // the later steps did not run
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 1);
}

}  // namespace
}  // namespace spravka
