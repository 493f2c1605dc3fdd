#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "contents/contents_reader.h"
#include "core/book/data_paths.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;

// Topics 0..13: a folder, then pages t1..t13. Crossword words 0..12 with
// pages k0..k12; the page list is one line short of the word and text lists.
TempBook ReplayBook() {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  std::string index = "Раздел\r\n";
  for (int i = 1; i <= 13; ++i) {
    const std::string n = std::to_string(i);
    index += "\tТема " + n + "<file=t" + n + ".htm>\r\n";
    book.WriteText("Data/Information/t" + n + ".htm", "<html><body>Тема " + n + "</body></html>");
  }
  book.WriteText("Data/Shared/index.cfg", index);
  std::string words, texts, pages;
  for (int i = 0; i <= 13; ++i) {
    const std::string n = std::to_string(i);
    words += "СЛОВО" + n + "\r\n";
    texts += "слово " + n + "\r\n";
    if (i == 13) break;
    pages += "k" + n + "\r\n";
    book.WriteText("Data/Page/k" + n + ".htm", "<html><body>Кроссворд " + n + "</body></html>");
  }
  book.WriteText("Data/Cfg/cross.cd", words);
  book.WriteText("Data/Cfg/text.cd", texts);
  book.WriteText("Data/Cfg/page.cd", pages);
  book.WriteText("Data/Cfg/Lb.bs", "x\r\n");
  book.WriteText("Data/Cfg/LB_1.BS", "x\r\n");
  return book;
}

class BackForward : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    ASSERT_TRUE(fixture_->messages.empty());
  }
  MainWindow& form() { return fixture_->form(); }
  PageView* view() { return form().CppWebBrowser1; }

  // Runs an action that starts a navigation and waits for its page.
  template <typename Action>
  void AndWait(Action action) {
    QSignalSpy done(view(), &PageView::DocumentComplete);
    action();
    ASSERT_TRUE(view()->Busy());
    ASSERT_TRUE(done.wait(20000));
    ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));  // the page's text comes in after
  }
  // A crossword opening as the crossword list makes it.
  void OpenCross(int word) {
    const std::string path = std::string(DataPaths::CrossPageDir) +
                             std::string(form().Cross.CrossPages[static_cast<std::size_t>(word)]) + ".htm";
    AndWait([&] { view()->Navigate(FromCp1251(path)); });
    form().PushHistory(word, OriginCross);
    form().PendingOrigin = OriginCross;
    form().PendingFindText = std::string(form().Cross.CrossTexts[static_cast<std::size_t>(word)]);
  }
  void Back() { QTest::mouseClick(form().SeSkinBtnBack, Qt::LeftButton); }
  void Forward() { QTest::mouseClick(form().SeSkinBtnForward, Qt::LeftButton); }
  QString Page() { return view()->PageText(); }

  TempBook book_ = ReplayBook();
  std::unique_ptr<FormFixture> fixture_;
};

TEST_F(BackForward, CrosswordEntryOfTheSameNumberIsAnotherEntry) {
  AndWait([&] { form().OpenTopic(12, OriginContents); });
  OpenCross(12);
  EXPECT_EQ(form().History.HistoryLen, 2);
  EXPECT_EQ(Page(), QStringLiteral("Кроссворд 12"));
  // With crossword entry 12 current, topic 12 from the tree opens topic 12.
  AndWait([&] { test::ClickTopicNode(form(), 5); });
  AndWait([&] { test::ClickTopicNode(form(), 12); });
  EXPECT_EQ(Page(), QStringLiteral("Тема 12"));
  EXPECT_EQ(form().History.HistoryLen, 4);
}

TEST_F(BackForward, BackToACrosswordEntryBringsItsTabAndText) {
  OpenCross(3);
  AndWait([&] { form().OpenTopic(2, OriginSearch); });
  AndWait([&] { form().OpenTopic(4, OriginContents); });
  form().PendingFindText.clear();

  AndWait([&] { Back(); });
  EXPECT_EQ(Page(), QStringLiteral("Тема 2"));
  EXPECT_EQ(form().SeSkinPageControl1->currentIndex(), 1);  // "Общий поиск"
  EXPECT_EQ(form().PendingOrigin, OriginSearch);

  AndWait([&] { Back(); });
  EXPECT_EQ(Page(), QStringLiteral("Кроссворд 3"));
  EXPECT_EQ(form().SeSkinPageControl1->currentIndex(), 2);  // "Кроссворд"
  EXPECT_EQ(form().PendingOrigin, OriginCross);
  EXPECT_EQ(form().PendingFindText, test::Cp1251("слово 3"));
  EXPECT_FALSE(form().SeSkinBtnBack->isEnabled());
  EXPECT_TRUE(form().SeSkinBtnForward->isEnabled());

  AndWait([&] { Forward(); });
  AndWait([&] { Forward(); });
  EXPECT_EQ(Page(), QStringLiteral("Тема 4"));
  EXPECT_EQ(form().SeSkinPageControl1->currentIndex(), 0);
  EXPECT_EQ(test::ContentsTreeOf(form())->selectedItems(),
            QList<QTreeWidgetItem*>{test::ContentsTabOf(form())->TopicNode(4)});
  EXPECT_EQ(form().History.HistoryLen, 3);  // replays record nothing
}

TEST_F(BackForward, AtEitherEndNothingMovesButTheButtonsAreRefreshed) {
  AndWait([&] { form().OpenTopic(1, OriginContents); });
  form().SeSkinBtnBack->setEnabled(true);
  form().GoBack();
  EXPECT_FALSE(form().SeSkinBtnBack->isEnabled());
  EXPECT_EQ(form().History.HistoryPos, 0);
  form().SeSkinBtnForward->setEnabled(true);
  form().GoForward();
  EXPECT_FALSE(form().SeSkinBtnForward->isEnabled());
  EXPECT_EQ(form().History.HistoryPos, 0);
  EXPECT_FALSE(view()->Busy());
}

TEST_F(BackForward, OnlyTheLeftButtonActs) {
  AndWait([&] { form().OpenTopic(1, OriginContents); });
  AndWait([&] { form().OpenTopic(2, OriginContents); });
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(form().SeSkinBtnBack, button);
    EXPECT_EQ(form().History.HistoryPos, 1);
    EXPECT_FALSE(view()->Busy());
  }
  AndWait([&] { Back(); });
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(form().SeSkinBtnForward, button);
    EXPECT_EQ(form().History.HistoryPos, 0);
  }
}

TEST_F(BackForward, AnEntryWithoutAPageNowMovesOnlyThePosition) {
  AndWait([&] { form().OpenTopic(1, OriginContents); });
  form().PushHistory(13, OriginCross);   // word 13 has text but no page line
  form().PushHistory(99, OriginSearch);  // no such topic
  form().PushHistory(3, 7);              // no such origin
  AndWait([&] { form().OpenTopic(2, OriginContents); });
  for (const int origin : {7, int{OriginSearch}, int{OriginCross}}) {
    form().GoBack();
    EXPECT_EQ(form().PendingOrigin, origin);
    EXPECT_FALSE(view()->Busy());
    EXPECT_EQ(Page(), QStringLiteral("Тема 2"));
  }
  EXPECT_EQ(form().History.HistoryPos, 1);
  EXPECT_TRUE(form().SeSkinBtnBack->isEnabled());
  EXPECT_TRUE(form().SeSkinBtnForward->isEnabled());
}

TEST_F(BackForward, BackToThePageOnScreenLoadsNothing) {
  AndWait([&] { form().OpenTopic(6, OriginContents); });
  form().PushHistory(6, OriginCross);  // another class of origin, recorded without a load
  EXPECT_EQ(form().History.HistoryLen, 2);
  form().GoBack();
  EXPECT_FALSE(view()->Busy());
  EXPECT_EQ(form().PendingOrigin, OriginContents);
  EXPECT_EQ(form().History.HistoryPos, 0);
}

}  // namespace
}  // namespace spravka
