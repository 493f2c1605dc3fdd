#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdlib>

#include "core/book/codepage.h"
#include "ui/common/roll_panel.h"
#include "contents/contents_reader.h"
#include "gui/gui_support.h"
#include "support/temp_book.h"
#include "ui/page/page_view.h"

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
  std::string index = "Раздел\r\n";
  for (int i = 0; i < 6 + extra; ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string title = i < 6 ? titles[i] : "Тема " + n;
    index += "\t" + title + "<file=p" + n + ".htm>\r\n";
    std::string body = "<p>" + title + " </p><p>";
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

class SearchTab : public ::testing::Test {
 protected:
  explicit SearchTab(int extra = 0) : book(SearchBook(extra)), f(book.root()) {}

  void SetUp() override {
    f.Show();
    ASSERT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();
    QApplication::setActiveWindow(&f.form());
    if (f->CppWebBrowser1->Busy()) {
      ASSERT_TRUE(QSignalSpy(f->CppWebBrowser1, &PageView::DocumentComplete).wait(20000));
    }
    f->SeSkinPageControl1->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f->EditGlobalSearch; }));
  }

  // Types the query and presses Enter in the edit; waits for the first result's page.
  void Search(const QString& query) {
    f->EditGlobalSearch->clear();
    TypeText(f->EditGlobalSearch, query);
    QSignalSpy loaded(f->CppWebBrowser1, &PageView::DocumentComplete);
    QTest::keyClick(f->EditGlobalSearch, Qt::Key_Return);
    if (f->CppWebBrowser1->Busy()) {
      ASSERT_TRUE(loaded.wait(20000));
    }
  }

  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < f->LBGlobalSearch->count(); ++i) lines << f->LBGlobalSearch->item(i)->text();
    return lines;
  }
  std::vector<int> Topics() {
    std::vector<int> topics;
    for (const SearchHit& hit : f->Arrays.SearchHits) topics.push_back(hit.topic);
    return topics;
  }
  void ClickLine(int line) {
    QListWidget* list = f->LBGlobalSearch;
    const QRect rect = list->visualItemRect(list->item(line));
    QSignalSpy loaded(f->CppWebBrowser1, &PageView::DocumentComplete);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    if (f->CppWebBrowser1->Busy()) {
      ASSERT_TRUE(loaded.wait(20000));
    }
  }

  TempBook book;
  FormFixture f;
};

TEST_F(SearchTab, EnterInTheEditRunsOneSearchAndOpensTheFirstResult) {
  EXPECT_FALSE(f->ButtonGlobalSearch->isEnabled());
  QSignalSpy cleared(f->LBGlobalSearch->model(), &QAbstractItemModel::modelReset);
  Search(QStringLiteral("сад"));
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_EQ(f->LastSearchQuery, QStringLiteral("сад"));
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Ёлка\t5"), QStringLiteral("яблоня\t5"), QStringLiteral("Груша\t3"),
                                  QStringLiteral("Яблоня\t3"), QStringLiteral("Абрикос\t1")}));
  EXPECT_EQ(Topics(), (std::vector<int>{5, 2, 3, 1, 4}));
  EXPECT_EQ(f->LBGlobalSearch->SelectedLine(), 0);
  const auto current = f->History.Current();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->index, 5);
  EXPECT_EQ(current->origin, OriginSearch);
  EXPECT_EQ(f->PendingOrigin, OriginSearch);
  EXPECT_TRUE(f->CppWebBrowser1->LocationURL().endsWith(QStringLiteral("p5.htm")));

  // Enter on the results list presses the default button: one more search.
  f->LBGlobalSearch->setFocus();
  QTest::keyClick(f->LBGlobalSearch, Qt::Key_Return);
  EXPECT_EQ(cleared.count(), 2);
  // A blank query leaves the button disabled and Enter does nothing.
  f->EditGlobalSearch->setText(QStringLiteral("  \t"));
  EXPECT_FALSE(f->ButtonGlobalSearch->isEnabled());
  QTest::keyClick(f->EditGlobalSearch, Qt::Key_Return);
  EXPECT_EQ(cleared.count(), 2);
}

TEST_F(SearchTab, CheckBoxesCountAsTheyStoodAndLaterChangesLeaveTheCounts) {
  f->SeSkinCheckBoxRegister->setChecked(true);
  Search(QStringLiteral("Яблоня"));
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Яблоня\t1")}));
  f->SeSkinCheckBoxRegister->setChecked(false);
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Яблоня\t1")}));
  f->SeSkinCheckBoxWord->setChecked(true);
  Search(QStringLiteral("сад"));
  EXPECT_EQ(Topics(), (std::vector<int>{5, 2, 3, 1, 4}));
  Search(QStringLiteral("са"));  // whole words only: "сад" is not "са"
  EXPECT_EQ(f->LBGlobalSearch->count(), 0);
}

TEST_F(SearchTab, QueryThatCodePageCannotHoldFindsNothingAndOpensNothing) {
  Search(QStringLiteral("сад"));
  const auto before = f->History.Current();
  Search(QStringLiteral("сад☃"));
  EXPECT_EQ(f->LastSearchQuery, QStringLiteral("сад☃"));
  EXPECT_EQ(f->LBGlobalSearch->count(), 0);
  EXPECT_EQ(f->Arrays.SearchHits.count(), 0);
  EXPECT_EQ(f->LBGlobalSearch->SelectedLine(), -1);
  ASSERT_TRUE(before && f->History.Current());
  EXPECT_EQ(f->History.Current()->index, before->index);
}

TEST_F(SearchTab, ProgressBarStopsHalfAPixelShortOfItsWidth) {
  Search(QStringLiteral("сад"));
  const int w = f->PB1->width();
  const double n = static_cast<double>(f->TopicTitles.size());
  EXPECT_EQ(f->PB1->maximum(), w);
  EXPECT_EQ(f->PB1->value(), static_cast<int>(std::floor((n - 1) * w / n + 0.5)));
}

TEST_F(SearchTab, ColumnButtonsSortWithTheirTransitionsAndKeepTheSelection) {
  Search(QStringLiteral("сад"));
  ClickLine(1);  // яблоня, topic 2
  ASSERT_EQ(f->History.Current()->index, 2);
  const QString location = f->CppWebBrowser1->LocationURL();
  QSignalSpy navigations(f->CppWebBrowser1, &PageView::BeforeNavigate2);
  const std::int32_t historyLength = f->History.HistoryLen;

  struct Step {
    QPushButton* button;
    Qt::MouseButton mouse;
    int mode;
    std::vector<int> topics;
  };
  QPushButton* title = f->LBGlobalSearchBtn1;
  QPushButton* count = f->LBGlobalSearchBtn2;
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
    EXPECT_EQ(f->Search.SearchSortMode, step.mode);
    EXPECT_EQ(Topics(), step.topics) << "mode " << step.mode;
    // Line i shows SearchHits[i], and the selected topic is still selected.
    for (int i = 0; i < f->LBGlobalSearch->count(); ++i) {
      const SearchHit& hit = f->Arrays.SearchHits[i];
      EXPECT_EQ(Lines()[i], QString::fromStdString(Cp1251ToUtf8(f->TopicTitles[hit.topic])) + QLatin1Char('\t') +
                                QString::number(hit.count));
    }
    const int line = f->LBGlobalSearch->SelectedLine();
    ASSERT_GE(line, 0);
    EXPECT_EQ(f->Arrays.SearchHits[line].topic, 2);
  }
  EXPECT_EQ(navigations.count(), 0);
  EXPECT_EQ(f->CppWebBrowser1->LocationURL(), location);
  EXPECT_EQ(f->History.HistoryLen, historyLength);

  // The mode lasts for the next search.
  Search(QStringLiteral("сад"));
  EXPECT_EQ(Topics(), (std::vector<int>{4, 3, 5, 2, 1}));
  EXPECT_EQ(f->History.Current()->index, 4);
}

TEST_F(SearchTab, DoubleClickShowsTheTopicInTheContents) {
  Search(QStringLiteral("сад"));
  ClickLine(2);  // Груша, topic 3
  QListWidget* list = f->LBGlobalSearch;
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(f->SeSkinPageControl1->currentIndex(), 0);
  QTreeWidget* tree = test::ContentsTreeOf(f.form());
  QTreeWidgetItem* node = test::ContentsTabOf(f.form())->TopicNode(3);
  EXPECT_EQ(tree->currentItem(), node);
  EXPECT_TRUE(node->isSelected());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tree; }));
  EXPECT_EQ(f->History.Current()->index, 3);  // the same page: nothing new opened
}

TEST_F(SearchTab, BackToASearchResultBringsTheTabAndTheLineBack) {
  Search(QStringLiteral("сад"));  // opens Ёлка, line 0
  ClickLine(3);                   // Яблоня, topic 1
  f->SeSkinPageControl1->setCurrentIndex(0);
  QSignalSpy loaded(f->CppWebBrowser1, &PageView::DocumentComplete);
  test::ClickTopicNode(f.form(), 6);  // Слива, from the contents
  if (f->CppWebBrowser1->Busy()) {
    ASSERT_TRUE(loaded.wait(20000));
  }
  ASSERT_EQ(f->History.Current()->index, 6);

  QTest::mouseClick(f->SeSkinBtnBack, Qt::LeftButton);
  EXPECT_EQ(f->SeSkinPageControl1->currentIndex(), 1);
  EXPECT_EQ(f->LBGlobalSearch->SelectedLine(), 3);
  EXPECT_EQ(f->History.Current()->index, 1);
  QTest::mouseClick(f->SeSkinBtnBack, Qt::LeftButton);
  EXPECT_EQ(f->LBGlobalSearch->SelectedLine(), 0);
  EXPECT_EQ(f->History.Current()->index, 5);

  // An entry whose topic is no longer among the results selects nothing.
  QTest::mouseClick(f->SeSkinBtnForward, Qt::LeftButton);
  Search(QStringLiteral("груша"));
  ASSERT_EQ(f->LBGlobalSearch->count(), 1);
  const int selected = f->LBGlobalSearch->SelectedLine();
  f->SelectSearchResult(5);
  EXPECT_EQ(f->LBGlobalSearch->SelectedLine(), selected);
  f->SelectSearchResult(-1);
  EXPECT_EQ(f->LBGlobalSearch->SelectedLine(), selected);
}

TEST_F(SearchTab, CountButtonIsWiderWhenTheLinesFillTheList) {
  Search(QStringLiteral("сад"));
  const int p = f->GSRPanel2->width();
  const int b = f->LBGlobalSearchBtn1->x();
  ASSERT_LT(f->LBGlobalSearch->count() * 16, f->LBGlobalSearch->height());
  EXPECT_EQ(b, 4);
  EXPECT_EQ(f->LBGlobalSearchBtn2->width(), 48);
  EXPECT_EQ(f->LBGlobalSearchBtn1->width(), p - 2 * b - 40 - 6);
  EXPECT_EQ(f->LBGlobalSearchBtn2->x(), p - b - 40 - 8);
  EXPECT_EQ(f->LBGlobalSearchBtn1->x() + f->LBGlobalSearchBtn1->width(), f->LBGlobalSearchBtn2->x() + 2);
  EXPECT_EQ(f->LBGlobalSearchBtn1->height(), 17);
  EXPECT_EQ(f->LBGlobalSearch->y(), RollPanel::kStripHeight + 4 + 17 - 1);  // below the roll strip
  EXPECT_EQ(f->PB1->y() + f->PB1->height(), f->GSRPanel2->height() - 4);
}

class FullSearchTab : public SearchTab {
 protected:
  FullSearchTab() : SearchTab(80) {}
};

TEST_F(FullSearchTab, CountButtonMakesRoomForTheScrollBar) {
  Search(QStringLiteral("сад"));
  ASSERT_GE(f->LBGlobalSearch->count() * 16, f->LBGlobalSearch->height());
  const int p = f->GSRPanel2->width();
  EXPECT_EQ(f->LBGlobalSearchBtn2->width(), 64);
  EXPECT_EQ(f->LBGlobalSearchBtn1->width(), p - 8 - 40 - 16 - 6);
  EXPECT_EQ(f->LBGlobalSearchBtn2->x(), p - 4 - 40 - 8 - 16);
  // The panel's own layout gives the same widths.
  f->GSRPanel2->resize(f->GSRPanel2->width() + 10, f->GSRPanel2->height());
  EXPECT_EQ(f->LBGlobalSearchBtn2->width(), 64);
  EXPECT_EQ(f->LBGlobalSearchBtn1->width(), p + 10 - 8 - 40 - 16 - 6);
}

}  // namespace
}  // namespace spravka
