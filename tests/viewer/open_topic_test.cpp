/*
 * Opens topics in the real main window, on a temporary book on disk, and checks that the tree, the
 * page view, the history and the Back and Forward buttons agree. Pages load asynchronously: a test
 * waits for DocumentComplete and then for the view to become idle before it reads the text. Where
 * nothing should open there is no signal to wait for, so the tests look at Busy, the location and
 * the history length instead. The last test follows links inside the pages, which changes the page
 * on screen without changing the history.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/main_window.h"
#include "contents/contents_reader.h"
#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;

// Topic 0 is a folder; topics 1..9 are pages p1..p9; topic 10 names a missing page.
TempBook HistoryBook(const char* firstLine = "Раздел") {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  std::string index = std::string(firstLine) + "\r\n";
  for (int i = 1; i <= 9; ++i) {
    const std::string n = std::to_string(i);
    index += "\tСтраница " + n + "<file=p" + n + ".htm>\r\n";
    book.WriteText("Data/Information/p" + n + ".htm", "<html><body><p>Текст страницы " + n + "</p></body></html>");
  }
  index += "\tПропавшая<file=nothing.htm>\r\n";
  book.WriteText("Data/Shared/index.cfg", index);
  for (const char* list :
       {"Data/Cfg/Lb.bs", "Data/Cfg/LB_1.BS", "Data/Cfg/cross.cd", "Data/Cfg/text.cd", "Data/Cfg/page.cd"}) {
    // No test on this book opens a crossword word, so one line in each list will do.
    book.WriteText(list, "x\r\n");
  }
  return book;
}

class OpenTopic : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    // A message at start-up means the book was not opened as expected. A fatal failure in SetUp
    // keeps the test body from running.
    ASSERT_TRUE(fixture_->messages.empty());
  }
  QWidget& form() { return fixture_->form(); }
  PageView* view() { return test::Page(form()); }

  // Selects the node of a topic as the reader would and waits for its page.
  void ClickTopic(int topic) {
    // For topics that change the page. One that loads nothing would sit out the 20 seconds and
    // fail, so tests of such topics call test::ClickTopicNode or test::OpenTopic directly.
    QSignalSpy done(view(), &PageView::DocumentComplete);
    test::ClickTopicNode(form(), topic);
    // A fatal failure leaves just this helper; the test that called it runs on.
    ASSERT_TRUE(done.wait(20000));
    ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));  // the page's text comes in after
  }
  QString PageText() { return view()->PageText(); }

  // Declared before fixture_, so the book is on disk before the window opens and outlives the
  // window when the test object is destroyed.
  TempBook book_ = HistoryBook();
  std::unique_ptr<FormFixture> fixture_;
};

TEST_F(OpenTopic, TheTreeHoldsEveryLineWithItsPicture) {
  // The folder, nine pages and the topic without a file.
  ASSERT_EQ(test::Window(form()).Book().TopicTitles.size(), 11u);
  QTreeWidget* tree = test::ContentsTreeOf(form());
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* folder = tree->topLevelItem(0);
  EXPECT_EQ(folder->text(0), QStringLiteral("Раздел"));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, test::ArrowOf(*tree, folder));
  ASSERT_TRUE(folder->isExpanded());
  // The topic whose file is missing has a node like the others; the file is missed when the page
  // is opened.
  ASSERT_EQ(folder->childCount(), 10);
  // The folder is topic 0, so a child's index is its topic number less one: child 4 is topic 5.
  EXPECT_EQ(folder->child(4)->text(0), QStringLiteral("Страница 5"));
  EXPECT_EQ(test::ContentsTabOf(form())->TopicNode(5), folder->child(4));
  EXPECT_EQ(tree->currentItem(), folder);  // topic 0 selected, nothing opened
  EXPECT_FALSE(view()->Busy());
  EXPECT_TRUE(view()->LocationURL().isEmpty());
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 0);
  // 255 is what the window reports before a page has been opened; it is none of the known origins.
  // The first opening replaces it.
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), 255);
}

TEST_F(OpenTopic, SelectingAPageOpensItAndSetsTheLocation) {
  ClickTopic(3);
  EXPECT_EQ(view()->LocationURL(), QStringLiteral("\\Data\\Information\\p3.htm"));
  EXPECT_TRUE(PageText().contains(QStringLiteral("Текст страницы 3")));
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 1);
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), OriginContents);
  // With a single entry there is nothing to step to on either side.
  EXPECT_FALSE(test::Tool(form(), "SeSkinBtnBack")->isEnabled());
  EXPECT_FALSE(test::Tool(form(), "SeSkinBtnForward")->isEnabled());
}

TEST_F(OpenTopic, SelectingAFolderOpensNothing) {
  ClickTopic(2);
  // The waiting helper cannot be used here: a folder starts no load, so no DocumentComplete would
  // come.
  test::ClickTopicNode(form(), 0);
  EXPECT_FALSE(view()->Busy());
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 1);
  EXPECT_EQ(view()->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
}

TEST_F(OpenTopic, OpeningThePageOnScreenAgainAddsNothing) {
  ClickTopic(4);
  // Counts navigations as they start. Busy alone would miss one that began and ended between two
  // checks.
  QSignalSpy loads(view(), &PageView::BeforeNavigate2);
  test::OpenTopic(form(), 4, OriginContents);
  test::OpenTopic(form(), 4, OriginSearch);
  EXPECT_FALSE(view()->Busy());
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 1);
  // The second call came with the search origin, but it recorded nothing, so the origin of the
  // first opening stands.
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), OriginContents);
  // No such topic, and a folder: nothing opens and nothing is recorded.
  for (const int topic : {-1, 11, 0}) {
    // Valid topics are 0 to 10, so -1 and 11 lie just outside at both ends.
    test::OpenTopic(form(), topic, OriginContents);
    EXPECT_FALSE(view()->Busy()) << topic;
  }
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 1);
  EXPECT_EQ(view()->LocationURL(), QStringLiteral("\\Data\\Information\\p4.htm"));
  EXPECT_EQ(loads.count(), 0);
}

TEST_F(OpenTopic, SearchOriginIsRemembered) {
  ClickTopic(1);
  QSignalSpy done(view(), &PageView::DocumentComplete);
  test::OpenTopic(form(), 6, OriginSearch);
  EXPECT_TRUE(view()->Busy());  // asynchronous
  // The origin is known as soon as the opening starts; it does not wait for the page to load.
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), OriginSearch);
  ASSERT_TRUE(done.wait(20000));
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 2);
  EXPECT_EQ(test::Window(form()).Navigation().History().entries()[1].origin, OriginSearch);
  EXPECT_TRUE(test::Tool(form(), "SeSkinBtnBack")->isEnabled());
}

TEST_F(OpenTopic, AMissingPageShowsTheErrorPageAndIsRecorded) {
  ClickTopic(1);
  // The wait inside works for a missing file too, because the error page ends in DocumentComplete
  // like an ordinary one. The location keeps the requested path, while the text of the error page
  // names the full path on disk.
  ClickTopic(10);
  EXPECT_EQ(view()->LocationURL(), QStringLiteral("\\Data\\Information\\nothing.htm"));
  EXPECT_TRUE(PageText().contains(QStringLiteral("Страница не найдена")));
  EXPECT_TRUE(PageText().contains(QString::fromStdString(book_.root().string() + "/Data/Information/nothing.htm")));
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 2);
}

// The history goes from 5 to 5, 9 with the position at 1. Back moves to position 0 and keeps both
// entries; topic 7 then takes the place of 9, which leaves 5, 7 and nothing ahead.
TEST_F(OpenTopic, BackAndForwardAfterFiveNineBackSeven) {
  ClickTopic(5);
  ClickTopic(9);
  {
    QSignalSpy done(view(), &PageView::DocumentComplete);
    QTest::mouseClick(test::Tool(form(), "SeSkinBtnBack"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(20000));
    ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
  }
  EXPECT_TRUE(PageText().contains(QStringLiteral("Текст страницы 5")));
  // A step through the history moves the tree's selection as well, so the tree and the page name
  // the same topic.
  EXPECT_EQ(test::ContentsTreeOf(form())->currentItem(), test::ContentsTabOf(form())->TopicNode(5));
  EXPECT_FALSE(test::Tool(form(), "SeSkinBtnBack")->isEnabled());
  EXPECT_TRUE(test::Tool(form(), "SeSkinBtnForward")->isEnabled());
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 2);  // the selection of node 5 added nothing

  ClickTopic(7);
  EXPECT_TRUE(test::Tool(form(), "SeSkinBtnBack")->isEnabled());
  EXPECT_FALSE(test::Tool(form(), "SeSkinBtnForward")->isEnabled());
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 2);
  EXPECT_EQ(test::Window(form()).Navigation().History().entries()[1].index, 7);
}

// The current history entry is the topic, but a followed link shows another
// page: the topic is not on screen, so a search result or the tree opens it
// again. An anchor of the topic's own page is still that page.
TEST(OpenTopicOnScreen, APageReachedByALinkIsNotTheTopicsPage) {
  // Topics are numbered from 1 in the order given. The word репа stands in the first page alone,
  // so the search has one result, and the second page links back to an anchor in the first.
  const TempBook book = test::PageBook({
      {"Огород",
       "<html><body><p>Морковь и репа. <a href=\"p2.htm\">Дальше</a></p><p id=\"end\">Конец.</p>"
       "</body></html>"},
      {"Сад", "<html><body><p>Яблоня. <a href=\"p1.htm#end\">К концу огорода</a></p></body></html>"},
  });
  FormFixture f(book.root());
  f.Show();
  ASSERT_TRUE(f.messages.empty());
  PageView* view = test::Page(f.form());
  auto* list = f.Find<QListView>("LBGlobalSearch");
  // Clicks the link by its visible text and reports whether the page came. The result has to be
  // asserted by the caller, or later checks would run on the old page.
  const auto follow = [&](const char* link) {
    return test::WaitForPage(f.form(),
                             [&] { test::ClickInPage(*view, test::PagePointOf(*view, QString::fromUtf8(link))); });
  };
  // Counts the characters in spans with a red background, which is how marks are drawn. Characters
  // rather than spans, so the figure is the same however a mark is divided: the one репа gives 4.
  const auto redCharacters = [&] {
    return test::RunInPage(*view,
                           QStringLiteral("(function(){let n=0;for(const s of document.querySelectorAll('span')){"
                                          "if(getComputedStyle(s).backgroundColor==='rgb(255, 0, 0)')"
                                          "n+=s.textContent.length;}return n;})()"))
        .toInt();
  };
  const QString first = QStringLiteral("\\Data\\Information\\p1.htm");
  const QString second = QStringLiteral("\\Data\\Information\\p2.htm");

  ASSERT_TRUE(test::WaitForPage(f.form(), [&] { test::ClickTopicNode(f.form(), 1); }));
  ASSERT_TRUE(follow("Дальше"));
  ASSERT_EQ(view->LocationURL(), second);
  // The state the rest depends on: the history still stands at topic 1 while the view shows p2.
  // Whether the topic is on screen can therefore be answered by the view's location but not by the
  // history.
  ASSERT_TRUE(f.window().Navigation().History().CurrentIs(1, OriginContents));

  // The only result is topic 1: its page comes back, marked.
  ASSERT_TRUE(test::WaitForPage(f.form(), [&] {
    // Origins double as tab indexes. The whole search sits inside the wait because the search
    // itself opens the page of its result, with no click on the list.
    test::Tabs(f.form())->setCurrentIndex(OriginSearch);
    test::TypeText(f.Find<QLineEdit>("EditGlobalSearch"), QStringLiteral("репа"));
    QTest::mouseClick(f.Find<QPushButton>("ButtonGlobalSearch"), Qt::LeftButton);
  }));
  ASSERT_EQ(test::Lines(*list), QStringList{QStringLiteral("Огород\t1")});
  EXPECT_EQ(view->LocationURL(), first);
  EXPECT_EQ(redCharacters(), 4);

  // Away again, and a click on the result brings it back.
  ASSERT_TRUE(follow("Дальше"));
  ASSERT_TRUE(test::WaitForPage(
      f.form(), [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, test::LineCentre(list, 0)); }));
  EXPECT_EQ(view->LocationURL(), first);
  EXPECT_EQ(redCharacters(), 4);
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, 1);  // the tree and the results are one class of origin

  // Away again, and a click on the tree's row, selected all along, brings it back too.
  ASSERT_TRUE(follow("Дальше"));
  // Clicking a row that is already current changes no selection, so the opening has to come from
  // the click itself.
  ASSERT_TRUE(test::WaitForPage(f.form(), [&] { test::ClickTopicNode(f.form(), 1); }));
  EXPECT_EQ(view->LocationURL(), first);
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, 1);

  // At an anchor of its own page the topic is on screen: marked again, nothing loads.
  ASSERT_TRUE(follow("Дальше"));
  ASSERT_TRUE(follow("К концу огорода"));
  ASSERT_EQ(view->LocationURL(), first + QStringLiteral("#end"));
  // Clears the marks first, so that the 4 counted at the end can come just from the click below.
  // That click loads nothing, hence the wait for an idle view and not for a page.
  view->Mark({});
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, test::LineCentre(list, 0));
  EXPECT_FALSE(view->Busy());
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view->Idle(); }, 20000));
  EXPECT_EQ(view->LocationURL(), first + QStringLiteral("#end"));
  EXPECT_EQ(redCharacters(), 4);
}

}  // namespace
}  // namespace spravka
