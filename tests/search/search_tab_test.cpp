/*
 * Drives the search tab of the main window with mouse and key events and reads back what the
 * reader would see. SearchBook writes a small book to a temporary folder, the fixture opens the
 * form on it and looks up the widgets, and SetUp leaves the focus in the query edit. The tests
 * then go through Search and ClickLine, which return once the page view is no longer busy, and
 * Topics turns the shown lines back into topic numbers. Those numbers are compared with the
 * navigation history, so a test can tell which topic was opened, not merely which line was hit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdlib>

#include <QScrollBar>

#include "app/main_window.h"
#include "contents/contents_reader.h"
#include "core/book/codepage.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/roll_panel.h"
#include "ui/page/page_view.h"
#include "ui/search/result_list_view.h"
#include "ui/search/search_result_delegate.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

using test::FormFixture;
// The cases below expect a Russian reader's title order (Ёлка beside Ель):
// ctest runs them with LC_ALL=ru_RU.UTF-8 (tests.cmake).
using test::TempBook;
using test::TypeText;

// Topics: 0 a folder; 1..5 pages holding "сад" 3, 5, 3, 1, 5 times, their
// titles "Яблоня" and "яблоня" differing only in case; 6 a page without it;
// then `extra` more pages holding it once each.
TempBook SearchBook(int extra = 0) {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  const char* titles[] = {"Яблоня", "яблоня", "Груша", "Абрикос", "Ёлка", "Слива"};
  const int counts[] = {3, 5, 3, 1, 5, 0};
  // The folder line comes first and takes topic 0, so the page written for i is topic i + 1 in
  // file p(i+1).htm: "Груша", at i = 2, is topic 3 in p3.htm.
  std::string index = "Раздел\r\n";
  for (int i = 0; i < 6 + extra; ++i) {
    const std::string n = std::to_string(i + 1);
    // Both arrays hold six entries, so the i < 6 tests keep the extra pages from reading past
    // them; the first extra page, at i = 6, is "Тема 7".
    const std::string title = i < 6 ? titles[i] : "Тема " + n;
    index += "\t" + title + "<file=p" + n + ".htm>\r\n";
    // The title is in the body too, so a search for a title finds its page: "Яблоня" with the case
    // matched counts 1 in p1.htm and 0 in p2.htm.
    std::string body = "<p>" + title + " </p><p>";
    // Each "сад" stands between a tag or space and a space, so whole-word and substring searches
    // count the same.
    for (int k = 0; k < (i < 6 ? counts[i] : 1); ++k) body += "сад и огород. ";
    body += "</p>";
    book.WriteText("Data/Information/p" + n + ".htm", "<html><body>" + body + "</body></html>");
  }
  book.WriteText("Data/Shared/index.cfg", index);
  book.WriteText("Data/Cfg/cross.cd", "СЛОВО\r\n");
  book.WriteText("Data/Cfg/text.cd", "слово\r\n");
  book.WriteText("Data/Cfg/page.cd", "k0\r\n");
  book.WriteText("Data/Cfg/Lb.bs", "x\r\n");
  book.WriteText("Data/Cfg/LB_1.BS", "x\r\n");
  return book;
}

// Opens the form on the book for each test. The widget pointers are only looked up in the form,
// not owned, and stay usable while f lives. A derived fixture asks for a longer result list
// through the constructor argument.
class SearchTabGui : public ::testing::Test {
 protected:
  explicit SearchTabGui(int extra = 0) : book(SearchBook(extra)), f(book.root()) {}

  void SetUp() override {
    tab = f.Find<spravka::SearchTab>("TabGlobSearch");
    edit = f.Find<QLineEdit>("EditGlobalSearch");
    list = f.Find<ResultListView>("LBGlobalSearch");
    button = f.Find<QPushButton>("ButtonGlobalSearch");
    // The next two lookups dereference tab, so a missing tab has to stop SetUp here.
    ASSERT_TRUE(tab);
    word = test::Find<QCheckBox>(*tab, "SeSkinCheckBoxWord");
    matchCase = test::Find<QCheckBox>(*tab, "SeSkinCheckBoxRegister");
    titleButton = f.Find<QPushButton>("LBGlobalSearchBtn1");
    countButton = f.Find<QPushButton>("LBGlobalSearchBtn2");
    bar = f.Find<QProgressBar>("PB1");
    results = f.Find<QFrame>("GSRPanel2");
    // A fatal failure in SetUp keeps the test body from running, so the tests use these pointers
    // without checking them again.
    ASSERT_TRUE(edit && list && button && word && matchCase && titleButton && countButton && bar && results);
    f.Show();
    // The streamed text is evaluated only when the assertion fails, that is when there is a first
    // message to show.
    ASSERT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();
    QApplication::setActiveWindow(&f.form());
    // The wait is entered only while a page is loading: if the load were already complete, no
    // further signal would come and the wait would time out.
    if (test::Page(f.form())->Busy()) {
      ASSERT_TRUE(QSignalSpy(test::Page(f.form()), &PageView::DocumentComplete).wait(20000));
    }
    // Index 1 is the search tab. Showing it must put the focus in the edit, and the tests that
    // press keys start from there.
    test::Tabs(f.form())->setCurrentIndex(1);
    ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == edit; }));
  }

  // Types the query and presses Enter in the edit; waits for the first result's page.
  void Search(const QString& query) {
    // The query of an earlier search in the same test would otherwise stay in front of the typed
    // text.
    edit->clear();
    TypeText(edit, query);
    // The spy exists before the key press so that it sees the whole load. A query without results
    // opens no page, the view is not busy, and the helper returns at once. A failed wait leaves
    // only this helper; the calling test goes on.
    QSignalSpy loaded(test::Page(f.form()), &PageView::DocumentComplete);
    QTest::keyClick(edit, Qt::Key_Return);
    if (test::Page(f.form())->Busy()) {
      ASSERT_TRUE(loaded.wait(20000));
    }
  }

  QStringList Lines() { return test::Lines(*list); }
  // The topic of each line, by the title it shows (the titles of the book differ).
  std::vector<int> Topics() {
    std::vector<int> topics;
    for (const QString& line : Lines()) {
      // A line is the title, a tab and the count: "Ёлка\t5" gives "Ёлка".
      const QString title = line.section(QLatin1Char('\t'), 0, 0);
      int topic = -1;
      for (std::size_t t = 0; t < f.window().Book().TopicTitles.size(); ++t) {
        // The book holds its titles in code page 1251, so they are converted before comparing. The
        // comparison minds the case, which keeps "Яблоня" (1) apart from "яблоня" (2); a title
        // that matches none stays -1.
        if (QString::fromStdString(Cp1251ToUtf8(f.window().Book().TopicTitles[t])) == title)
          topic = static_cast<int>(t);
      }
      topics.push_back(topic);
    }
    return topics;
  }
  void ClickLine(int line) {
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list. The line must be scrolled into view first, or the click lands outside it.
    const QRect rect = list->visualRect(list->model()->index(line, 0));
    QSignalSpy loaded(test::Page(f.form()), &PageView::DocumentComplete);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    if (test::Page(f.form())->Busy()) {
      ASSERT_TRUE(loaded.wait(20000));
    }
  }

  // book must stay declared before f: members are built in this order, and f is constructed from
  // the book's root.
  TempBook book;
  FormFixture f;
  spravka::SearchTab* tab = nullptr;
  QLineEdit* edit = nullptr;
  ResultListView* list = nullptr;
  QPushButton* button = nullptr;
  QCheckBox* word = nullptr;
  QCheckBox* matchCase = nullptr;
  QPushButton* titleButton = nullptr;
  QPushButton* countButton = nullptr;
  QProgressBar* bar = nullptr;
  QFrame* results = nullptr;
};

TEST_F(SearchTabGui, EnterInTheEditRunsOneSearchAndOpensTheFirstResult) {
  EXPECT_FALSE(button->isEnabled());
  // A search resets the list's model once, so the number of resets is the number of searches run.
  QSignalSpy cleared(list->model(), &QAbstractItemModel::modelReset);
  Search(QStringLiteral("сад"));
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_EQ(tab->LastQuery().text, QStringLiteral("сад"));
  // The starting order is count down with equal counts by title: the fives Ёлка and яблоня, the
  // threes Груша and Яблоня, then Абрикос. Слива counts 0 and is not listed.
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Ёлка\t5"), QStringLiteral("яблоня\t5"), QStringLiteral("Груша\t3"),
                                  QStringLiteral("Яблоня\t3"), QStringLiteral("Абрикос\t1")}));
  EXPECT_EQ(Topics(), (std::vector<int>{5, 2, 3, 1, 4}));
  EXPECT_EQ(list->SelectedLine(), 0);
  const auto current = f.window().Navigation().History().Current();
  ASSERT_TRUE(current);
  // History holds the topic number, here 5 for Ёлка, not the line number 0.
  EXPECT_EQ(current->index, 5);
  EXPECT_EQ(current->origin, OriginSearch);
  EXPECT_EQ(f.window().FollowUpOrigin(), OriginSearch);
  EXPECT_TRUE(test::Page(f.form())->LocationURL().endsWith(QStringLiteral("p5.htm")));

  // Enter on the results list presses the default button: one more search.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(cleared.count(), 2);
  // A blank query leaves the button disabled and Enter does nothing.
  edit->setText(QStringLiteral("  \t"));
  // White space alone counts as blank, though the text is not empty.
  EXPECT_FALSE(button->isEnabled());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(cleared.count(), 2);
}

TEST_F(SearchTabGui, CheckBoxesCountAsTheyStoodAndLaterChangesLeaveTheCounts) {
  QTest::mouseClick(matchCase, Qt::LeftButton);
  ASSERT_TRUE(matchCase->isChecked());
  Search(QStringLiteral("Яблоня"));
  // With the case ignored, "яблоня" would be a second line.
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Яблоня\t1")}));
  QTest::mouseClick(matchCase, Qt::LeftButton);
  // Clearing the box does not search again: the old result stays until the next Search.
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Яблоня\t1")}));
  QTest::mouseClick(word, Qt::LeftButton);
  ASSERT_TRUE(word->isChecked());
  Search(QStringLiteral("сад"));
  EXPECT_EQ(Topics(), (std::vector<int>{5, 2, 3, 1, 4}));
  Search(QStringLiteral("са"));  // whole words only: "сад" is not "са"
  EXPECT_EQ(list->count(), 0);
}

TEST_F(SearchTabGui, QueryThatCodePageCannotHoldFindsNothingAndOpensNothing) {
  Search(QStringLiteral("сад"));
  const auto before = f.window().Navigation().History().Current();
  // The snowman has no code in Windows-1251. Were it dropped on conversion, the query would become
  // "сад" and bring five results.
  Search(QStringLiteral("сад☃"));
  EXPECT_EQ(tab->LastQuery().text, QStringLiteral("сад☃"));
  EXPECT_EQ(list->count(), 0);
  EXPECT_TRUE(Topics().empty());
  EXPECT_EQ(list->SelectedLine(), -1);
  ASSERT_TRUE(before && f.window().Navigation().History().Current());
  EXPECT_EQ(f.window().Navigation().History().Current()->index, before->index);
}

TEST_F(SearchTabGui, ProgressBarStopsHalfAPixelShortOfItsWidth) {
  Search(QStringLiteral("сад"));
  const int w = bar->width();
  // A double, so that the division below keeps its fraction for the rounding.
  const double n = static_cast<double>(f.window().Book().TopicTitles.size());
  EXPECT_EQ(bar->maximum(), w);
  // The bar counts in pixels and ends at the share of n - 1 topics, rounded to the nearest pixel.
  // The book has 7 topics with the folder, so a bar 210 wide would stop at 6 * 210 / 7 = 180.
  EXPECT_EQ(bar->value(), static_cast<int>(std::floor((n - 1) * w / n + 0.5)));
}

TEST_F(SearchTabGui, ColumnButtonsSortWithTheirTransitionsAndKeepTheSelection) {
  Search(QStringLiteral("сад"));
  ClickLine(1);  // яблоня, topic 2
  ASSERT_EQ(f.window().Navigation().History().Current()->index, 2);
  // Sorting must only rearrange lines; the page address, the navigation count and the history
  // length are noted here to show that selecting the line again opens nothing.
  const QString location = test::Page(f.form())->LocationURL();
  QSignalSpy navigations(test::Page(f.form()), &PageView::BeforeNavigate2);
  const std::int32_t historyLength = f.window().Navigation().History().HistoryLen;

  struct Step {
    QPushButton* button;
    Qt::MouseButton mouse;
    int mode;
    std::vector<int> topics;
  };
  QPushButton* title = titleButton;
  QPushButton* count = countButton;
  // Each step starts from the mode the step before left, so the rows cannot be reordered on their
  // own. Mode 3 is not mode 2 reversed: яблоня (5) stays before Яблоня (3) in both, as equal
  // titles go by count.
  const Step steps[] = {
      {title, Qt::RightButton, 0, {5, 2, 3, 1, 4}},  // not the left button: nothing
      {title, Qt::LeftButton, 2, {4, 3, 5, 2, 1}},   // equal titles: the larger count first
      {title, Qt::LeftButton, 3, {2, 1, 5, 3, 4}},  {count, Qt::MiddleButton, 3, {2, 1, 5, 3, 4}},
      {count, Qt::LeftButton, 0, {5, 2, 3, 1, 4}},  {count, Qt::LeftButton, 1, {4, 3, 1, 5, 2}},
      {count, Qt::LeftButton, 0, {5, 2, 3, 1, 4}},  {count, Qt::LeftButton, 1, {4, 3, 1, 5, 2}},
      {title, Qt::LeftButton, 2, {4, 3, 5, 2, 1}},  {title, Qt::LeftButton, 3, {2, 1, 5, 3, 4}},
      {title, Qt::LeftButton, 2, {4, 3, 5, 2, 1}},
  };
  for (const Step& step : steps) {
    QTest::mouseClick(step.button, step.mouse);
    // The four orders differ: each one names its mode.
    EXPECT_EQ(Topics(), step.topics) << "mode " << step.mode;
    // The selected topic is still selected.
    const int line = list->SelectedLine();
    ASSERT_GE(line, 0);
    EXPECT_EQ(Topics()[static_cast<std::size_t>(line)], 2);
  }
  EXPECT_EQ(navigations.count(), 0);
  EXPECT_EQ(test::Page(f.form())->LocationURL(), location);
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, historyLength);

  // The mode lasts for the next search.
  Search(QStringLiteral("сад"));
  // The last step left mode 2, so the new search lists by title and opens Абрикос, topic 4,
  // instead of Ёлка.
  EXPECT_EQ(Topics(), (std::vector<int>{4, 3, 5, 2, 1}));
  EXPECT_EQ(f.window().Navigation().History().Current()->index, 4);
}

TEST_F(SearchTabGui, DoubleClickShowsTheTopicInTheContents) {
  Search(QStringLiteral("сад"));
  ClickLine(2);  // Груша, topic 3
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, test::LineCentre(list, 2));
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 0);
  QTreeWidget* tree = test::ContentsTreeOf(f.form());
  // The click before has already opened topic 3, so the double click has only to move to the
  // contents tab and select the topic's node there.
  QTreeWidgetItem* node = test::ContentsTabOf(f.form())->TopicNode(3);
  EXPECT_EQ(tree->currentItem(), node);
  EXPECT_TRUE(node->isSelected());
  EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == tree; }));
  EXPECT_EQ(f.window().Navigation().History().Current()->index, 3);  // the same page: nothing new opened
}

TEST_F(SearchTabGui, BackToASearchResultBringsTheTabAndTheLineBack) {
  Search(QStringLiteral("сад"));  // opens Ёлка, line 0
  ClickLine(3);                   // Яблоня, topic 1
  // Leaves the search tab, so that Back has a tab to bring back. The history is then topics 5, 1
  // and 6.
  test::Tabs(f.form())->setCurrentIndex(0);
  QSignalSpy loaded(test::Page(f.form()), &PageView::DocumentComplete);
  test::ClickTopicNode(f.form(), 6);  // Слива, from the contents
  if (test::Page(f.form())->Busy()) {
    ASSERT_TRUE(loaded.wait(20000));
  }
  ASSERT_EQ(f.window().Navigation().History().Current()->index, 6);

  QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnBack"), Qt::LeftButton);
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 1);
  EXPECT_EQ(list->SelectedLine(), 3);
  EXPECT_EQ(f.window().Navigation().History().Current()->index, 1);
  QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnBack"), Qt::LeftButton);
  EXPECT_EQ(list->SelectedLine(), 0);
  EXPECT_EQ(f.window().Navigation().History().Current()->index, 5);

  // An entry whose topic is no longer among the results selects nothing.
  QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnForward"), Qt::LeftButton);
  Search(QStringLiteral("груша"));
  ASSERT_EQ(list->count(), 1);
  const int selected = list->SelectedLine();
  // The argument is a topic number, not a line. Neither Ёлка, which "груша" does not find, nor -1
  // clears the selection that is there.
  tab->SelectSearchResult(5);
  EXPECT_EQ(list->SelectedLine(), selected);
  tab->SelectSearchResult(-1);
  EXPECT_EQ(list->SelectedLine(), selected);
}

// The column buttons head the list's two columns: "Тема" from the list's left
// edge, "Кол." over the count column to the list's right edge, the two
// meeting; the list below them and the progress bar below the list.
void ExpectColumnsOverTheList(QPushButton* title, QPushButton* count, QListView* list, QProgressBar* bar) {
  // Geometry is relative to the parent widget, so comparing these rectangles directly needs the
  // buttons, the list and the bar to share one parent.
  const QRect listRect = list->geometry();
  const QRect titleRect = title->geometry();
  const QRect countRect = count->geometry();
  EXPECT_EQ(titleRect.left(), listRect.left());
  EXPECT_EQ(countRect.right(), listRect.right());
  // QRect::right() is left + width - 1: a button at 0 that is 100 wide has right 99, and its
  // neighbour starts at 100.
  EXPECT_EQ(titleRect.right() + 1, countRect.left());
  EXPECT_EQ(titleRect.top(), countRect.top());
  EXPECT_LE(titleRect.bottom(), listRect.top());
  EXPECT_GT(bar->geometry().top(), listRect.bottom());
  EXPECT_LE(bar->geometry().bottom(), list->parentWidget()->height() - 1);
  // "Кол." reaches left past the count column of every line, scroll bar or not.
  const int viewportRight = list->viewport()->mapTo(list->parentWidget(), QPoint(list->viewport()->width(), 0)).x();
  // Measured from the viewport's right edge, which moves left when a scroll bar shows. The button
  // must start at or before the count column, but less than one more column width to its left.
  EXPECT_LE(countRect.left(), viewportRight - SearchResultDelegate::kCountColumnWidth);
  EXPECT_GT(countRect.left(), viewportRight - 2 * SearchResultDelegate::kCountColumnWidth);
  for (QPushButton* button : {title, count}) {
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
        << button->objectName().toStdString();
    EXPECT_GE(button->height(), button->fontMetrics().height()) << button->objectName().toStdString();
  }
}

TEST_F(SearchTabGui, ColumnButtonsHeadTheColumnsOfAListWithoutScrollBar) {
  Search(QStringLiteral("сад"));
  ASSERT_LT(list->count() * 16, list->viewport()->height());
  EXPECT_FALSE(list->verticalScrollBar()->isVisible());
  ExpectColumnsOverTheList(titleButton, countButton, list, bar);
  EXPECT_GT(list->geometry().top(), RollPanel::kStripHeight);  // below the roll strip
}

// With 80 extra pages "сад" gives 85 lines, enough to overflow the list.
class FullSearchTab : public SearchTabGui {
 protected:
  FullSearchTab() : SearchTabGui(80) {}
};

// The list is longer than its window: after each sort the line the reader
// opened is still the selected one, and it is in view.
TEST_F(FullSearchTab, ASortBringsTheSelectedLineIntoView) {
  Search(QStringLiteral("сад"));
  ASSERT_GT(list->count() * 16, 2 * list->viewport()->height());
  // The last line has to be in view before ClickLine can hit it.
  list->scrollToBottom();
  const int last = list->count() - 1;
  ClickLine(last);
  const int topic = Topics()[static_cast<std::size_t>(last)];
  auto inView = [&] {
    const QRect line = list->visualRect(list->model()->index(list->SelectedLine(), 0));
    // The whole line must be inside the viewport; one cut off at an edge does not pass.
    return list->viewport()->rect().contains(line);
  };
  // From the starting mode 0 these clicks give title up, title down, count down and count up, so
  // each of the four orders is tried once.
  for (QPushButton* sortButton : {titleButton, titleButton, countButton, countButton}) {
    QTest::mouseClick(sortButton, Qt::LeftButton);
    ASSERT_GE(list->SelectedLine(), 0);
    EXPECT_EQ(Topics()[static_cast<std::size_t>(list->SelectedLine())], topic);
    EXPECT_TRUE(inView()) << "line " << list->SelectedLine();
  }
  EXPECT_EQ(test::SelectedLines(*list).size(), 1);
}

TEST_F(FullSearchTab, CountButtonMakesRoomForTheScrollBar) {
  // Has to be measured before the search, while the list is empty; the later widths are this plus
  // the scroll bar's.
  const int narrow = countButton->width();  // no lines, no scroll bar
  Search(QStringLiteral("сад"));
  ASSERT_GE(list->count() * 16, list->viewport()->height());
  ASSERT_TRUE(spravka::test::WaitFor([&] { return list->verticalScrollBar()->isVisible(); }));
  EXPECT_TRUE(
      spravka::test::WaitFor([&] { return countButton->width() == narrow + list->verticalScrollBar()->width(); }));
  ExpectColumnsOverTheList(titleButton, countButton, list, bar);
  // The panel's own layout keeps them so at another width.
  const QSize size = results->size();
  // The extra ten pixels must not go to the count button, whose width stays tied to the scroll
  // bar.
  results->resize(size.width() + 10, size.height());
  EXPECT_TRUE(
      spravka::test::WaitFor([&] { return countButton->width() == narrow + list->verticalScrollBar()->width(); }));
  ExpectColumnsOverTheList(titleButton, countButton, list, bar);
}

}  // namespace
}  // namespace spravka
