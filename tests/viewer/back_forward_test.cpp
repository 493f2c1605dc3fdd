/*
 * Drives the viewer's Back and Forward buttons over a generated book and checks what a replayed
 * history entry restores: page, tab, selected text, origin and position. The tests record entries
 * by opening topics or crossword words, then click a button. AndWait wraps the steps that must
 * load a page, while steps expected to load nothing are called bare. HistoryLen is the number of
 * entries and HistoryPos the current one, counted from 0.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/main_window.h"
#include "contents/contents_reader.h"
#include "core/crossword/cross_page.h"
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
// pages k0..k12, each holding its word's text; the page list is one line
// short of the word and text lists.
TempBook ReplayBook() {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  std::string index = "Раздел\r\n";
  for (int i = 1; i <= 13; ++i) {
    const std::string n = std::to_string(i);
    index += "\tТема " + n + "<file=t" + n + ".htm>\r\n";
    // Each body carries its own number, so PageText tells which page is on screen.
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
    book.WriteText("Data/Page/k" + n + ".htm", "<html><body>Кроссворд " + n + ": слово " + n + "</body></html>");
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
  QWidget& form() { return fixture_->form(); }
  PageView* view() { return test::Page(form()); }

  // Runs an action that starts a navigation and waits for its page.
  template <typename Action>
  void AndWait(Action action) {
    // The spy exists before the action, so a load that completes early is still seen. The view
    // must be busy as soon as the action returns: a step that starts no load fails there at once,
    // not after the 20 s wait.
    QSignalSpy done(view(), &PageView::DocumentComplete);
    action();
    ASSERT_TRUE(view()->Busy());
    ASSERT_TRUE(done.wait(20000));
    ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));  // the page's text comes in after
  }
  // A crossword opening as the crossword list asks for it.
  void OpenCross(int word) {
    AndWait([&] { ASSERT_TRUE(test::OpenCrossWord(form(), word)); });
  }
  // An entry of the crossword whose page is the one on screen: recorded without a load.
  void RecordCrossOnScreen(int word) {
    // The target is the address already shown, so opening it has nothing to load. That address
    // must have a 1251 form, as the converted value is used unchecked.
    const QString location = view()->LocationURL();
    test::OpenCrossPage(form(), word, CrossTarget{*ToCp1251(location), "слово"});
    EXPECT_FALSE(view()->Busy());
  }
  void Back() { QTest::mouseClick(test::Tool(form(), "SeSkinBtnBack"), Qt::LeftButton); }
  void Forward() { QTest::mouseClick(test::Tool(form(), "SeSkinBtnForward"), Qt::LeftButton); }
  QString Page() { return view()->PageText(); }

  // Declared before fixture_, so the window is destroyed first and the book's directory outlives
  // it.
  TempBook book_ = ReplayBook();
  std::unique_ptr<FormFixture> fixture_;
};

// Topic 12 and word 12 share a number but not a kind. Were entries compared by number alone,
// opening the word would add none and the length would stay 1. Topic 12, word 12, topic 5 and
// topic 12 again make four entries.
TEST_F(BackForward, CrosswordEntryOfTheSameNumberIsAnotherEntry) {
  AndWait([&] { test::OpenTopic(form(), 12, OriginContents); });
  OpenCross(12);
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 2);
  EXPECT_EQ(Page(), QStringLiteral("Кроссворд 12: слово 12"));
  // With crossword entry 12 current, topic 12 from the tree opens topic 12.
  AndWait([&] { test::ClickTopicNode(form(), 5); });
  AndWait([&] { test::ClickTopicNode(form(), 12); });
  EXPECT_EQ(Page(), QStringLiteral("Тема 12"));
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 4);
}

// Entry 0 is word 3, entry 1 is topic 2 from the search and entry 2 is topic 4 from the contents.
// Back goes 2, 1, 0, with tab and origin following the entry, and Forward returns to 2.
TEST_F(BackForward, BackToACrosswordEntryBringsItsTabAndText) {
  OpenCross(3);
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("слово 3"));
  AndWait([&] { test::OpenTopic(form(), 2, OriginSearch); });
  AndWait([&] { test::OpenTopic(form(), 4, OriginContents); });

  AndWait([&] { Back(); });
  EXPECT_EQ(Page(), QStringLiteral("Тема 2"));
  EXPECT_EQ(test::Tabs(form())->currentIndex(), 1);  // "Общий поиск"
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), OriginSearch);

  AndWait([&] { Back(); });
  EXPECT_EQ(Page(), QStringLiteral("Кроссворд 3: слово 3"));
  EXPECT_EQ(test::Tabs(form())->currentIndex(), 2);  // "Кроссворд"
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), OriginCross);
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("слово 3"));  // located again in the replayed page
  // Position 0 has nothing behind it and two entries ahead.
  EXPECT_FALSE(test::Tool(form(), "SeSkinBtnBack")->isEnabled());
  EXPECT_TRUE(test::Tool(form(), "SeSkinBtnForward")->isEnabled());

  AndWait([&] { Forward(); });
  AndWait([&] { Forward(); });
  EXPECT_EQ(Page(), QStringLiteral("Тема 4"));
  EXPECT_EQ(test::Tabs(form())->currentIndex(), 0);
  EXPECT_EQ(test::ContentsTreeOf(form())->selectedItems(),
            QList<QTreeWidgetItem*>{test::ContentsTabOf(form())->TopicNode(4)});
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 3);  // replays record nothing
}

TEST_F(BackForward, AtEitherEndNothingMovesButTheButtonsAreRefreshed) {
  AndWait([&] { test::OpenTopic(form(), 1, OriginContents); });
  // A disabled button ignores clicks, so it is enabled by hand to let the click reach the handler,
  // which must find no entry to go to and disable the button again.
  test::Tool(form(), "SeSkinBtnBack")->setEnabled(true);
  Back();
  EXPECT_FALSE(test::Tool(form(), "SeSkinBtnBack")->isEnabled());
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 0);
  test::Tool(form(), "SeSkinBtnForward")->setEnabled(true);
  Forward();
  EXPECT_FALSE(test::Tool(form(), "SeSkinBtnForward")->isEnabled());
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 0);
  EXPECT_FALSE(view()->Busy());
}

TEST_F(BackForward, OnlyTheLeftButtonActs) {
  AndWait([&] { test::OpenTopic(form(), 1, OriginContents); });
  AndWait([&] { test::OpenTopic(form(), 2, OriginContents); });
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(test::Tool(form(), "SeSkinBtnBack"), button);
    EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 1);
    EXPECT_FALSE(view()->Busy());
  }
  // Moves to position 0 so that Forward has an entry to go to; without one, the clicks below would
  // prove nothing.
  AndWait([&] { Back(); });
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(test::Tool(form(), "SeSkinBtnForward"), button);
    EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 0);
  }
}

// The entries are topic 1, word 13 and topic 2. Back goes from position 2 to 1 and finds no page
// for word 13, so topic 2 stays on screen. The entry was recorded with the address of topic 1's
// page, and replaying that address would have started a load. With a neighbour on either side,
// both buttons stay enabled.
TEST_F(BackForward, AnEntryWithoutAPageNowMovesOnlyThePosition) {
  AndWait([&] { test::OpenTopic(form(), 1, OriginContents); });
  RecordCrossOnScreen(13);  // word 13 has text but no page line: its entry names no page now
  AndWait([&] { test::OpenTopic(form(), 2, OriginContents); });
  Back();
  EXPECT_FALSE(view()->Busy());
  EXPECT_EQ(Page(), QStringLiteral("Тема 2"));
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 1);
  EXPECT_TRUE(test::Tool(form(), "SeSkinBtnBack")->isEnabled());
  EXPECT_TRUE(test::Tool(form(), "SeSkinBtnForward")->isEnabled());
}

TEST_F(BackForward, BackToThePageOnScreenLoadsNothing) {
  AndWait([&] { test::OpenTopic(form(), 6, OriginContents); });
  RecordCrossOnScreen(6);  // another class of origin, recorded without a load
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryLen, 2);
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), OriginCross);
  // Called without AndWait, whose busy check would fail: topic 6's page is already shown, so just
  // the position and the origin change.
  Back();
  EXPECT_FALSE(view()->Busy());
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), OriginContents);
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 0);
}

}  // namespace
}  // namespace spravka
