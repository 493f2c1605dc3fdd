// Pages that held the old text view for seconds or minutes: the engine lays
// them out in its own process, and the window goes on answering meanwhile.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "core/book/book_dir.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "gui/web_profile.h"
#include "support/temp_book.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"

namespace spravka {
namespace {

using test::TempBook;

// Reserving the full size first keeps the string from being copied again and again as it grows to
// megabytes.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

struct LargePage {
  const char* name;
  std::string html;  // 1251
};

// Puts a real view in a shown window beside a 5 ms timer. A window blocked by layout or marking
// could not count ticks, so a test reads ticks_ before and after the work and compares.
class LargePages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The length is passed because the data holds zero bytes, at which a string built from the
    // pointer alone would end.
    book_.Write("Data/Information/dot.gif",
                std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!"
                            "\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                            "\x02\x01\x44\x00;",
                            43));
    window_.resize(600, 400);
    auto* layout = new QVBoxLayout(&window_);
    view_ = new PageView(test::WebProfile(), &window_);
    layout->addWidget(view_);
    view_->SetBook(&dir_);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    // The window's own timer: it fires only while the event loop runs.
    QObject::connect(&ticker_, &QTimer::timeout, &window_, [this] { ++ticks_; });
    ticker_.start(5);
  }

  // Runs until the view is idle; the ticks the window's timer made meanwhile.
  int TicksUntilIdle(const std::function<void()>& start) {
    // Waiting runs the event loop, so the difference counts only timer calls made between the
    // start and the idle state, or the three minute limit.
    const int before = ticks_;
    start();
    EXPECT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 180000));
    return ticks_ - before;
  }

  // Members are destroyed from the last to the first: the timer stops, then the window deletes its
  // child view, and only then do the directory and the book's files go. Keep this order, since the
  // view points at dir_.
  TempBook book_;
  BookDir dir_{book_.root()};
  QWidget window_;
  PageView* view_ = nullptr;
  QTimer ticker_;
  int ticks_ = 0;
};

TEST_F(LargePages, OpenWhileTheWindowAnswers) {
  // Each page strains layout in its own way: one unbroken word of 1,048,576 letters, 20,000 inline
  // images, and 100 rows of 500 cells.
  const LargePage pages[] = {
      {"word", "<p>" + Repeat(test::Cp1251("я"), 1 << 20) + "</p>"},
      {"images", "<p>" + Repeat("<img src=\"dot.gif\" width=\"8\" height=\"8\">", 20000) + "</p>"},
      {"table", "<table>" + Repeat("<tr>" + Repeat(test::Cp1251("<td>ячейка</td>"), 500) + "</tr>", 100) + "</table>"},
  };
  for (const LargePage& page : pages) {
    SCOPED_TRACE(page.name);
    const std::string file = std::string(page.name) + ".htm";
    book_.Write("Data/Information/" + file, page.html);
    QSignalSpy done(view_, &PageView::DocumentComplete);
    const int ticks = TicksUntilIdle(
        [&] { view_->Navigate(QStringLiteral("\\Data\\Information\\") + QString::fromStdString(file)); });
    EXPECT_EQ(done.count(), 1);
    EXPECT_GT(ticks, 0);
    // The images page holds no text at all, so an empty PageText is right there.
    if (std::string_view(page.name) != "images") {
      EXPECT_FALSE(view_->PageText().isEmpty());
    }
  }
  // The table is last in the list and still on screen, so its 50,000 cells can be counted after
  // the loop.
  EXPECT_EQ(view_->PageText().count(QStringLiteral("ячейка")), 100 * 500);
}

TEST_F(LargePages, MillionsOfMarksInOneParagraphGoOnWhileTheWindowAnswers) {
  // The two letters alternate, so the text has 6,291,456 characters and a hit at each even
  // position.
  constexpr int kHits = 3145728;
  book_.Write("Data/Information/para.htm", "<p>" + Repeat(test::Cp1251("аб"), kHits) + "</p>");
  QSignalSpy done(view_, &PageView::DocumentComplete);
  view_->Navigate(QStringLiteral("\\Data\\Information\\para.htm"));
  // QSignalSpy::wait sees only signals sent while it waits, so it has to follow Navigate directly.
  ASSERT_TRUE(done.wait(180000));
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 180000));  // the page's text comes in after
  ASSERT_EQ(view_->PageText().size(), 2 * kHits);
  const std::vector<TextBookmark> found = FindEach(TextRange::OverPage(view_), QStringLiteral("а"), {});
  ASSERT_EQ(static_cast<int>(found.size()), kHits);
  // Read after FindEach, so that the ticks compared below belong to the marking alone.
  const int before = ticks_;
  view_->Mark(found);
  // The view holds the full list as soon as Mark returns, though the page has yet to paint most of
  // it.
  EXPECT_EQ(static_cast<int>(view_->Marks().size()), kHits);
  // The page paints its marks in batches; the window answers all the while.
  auto painted = [&] {
    return test::RunInPage(*view_, QStringLiteral("document.getElementsByClassName('__spravka_mark').length")).toInt();
  };
  // A count of 20,000 shows that painting has begun and leaves over three million marks to do,
  // which the check for a busy view below relies on.
  EXPECT_TRUE(spravka::test::WaitFor([&] { return painted() >= 20000; }, 120000));
  EXPECT_GT(ticks_, before);
  EXPECT_FALSE(view_->Idle());  // still marking
  // Another page ends the marking of this one.
  book_.Write("Data/Information/small.htm", "<p>small</p>");
  QSignalSpy next(view_, &PageView::DocumentComplete);
  view_->Navigate(QStringLiteral("\\Data\\Information\\small.htm"));
  ASSERT_TRUE(next.wait(120000));
  EXPECT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 120000));
  EXPECT_EQ(view_->PageText(), QStringLiteral("small"));
}

TEST_F(LargePages, MarksOfSeveralBatchesAreAllPainted) {
  constexpr int kHits = 50000;  // more than the page's first batch
  book_.Write("Data/Information/para.htm", "<p>" + Repeat(test::Cp1251("аб"), kHits) + "</p>");
  QSignalSpy done(view_, &PageView::DocumentComplete);
  view_->Navigate(QStringLiteral("\\Data\\Information\\para.htm"));
  ASSERT_TRUE(done.wait(180000));
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 180000));
  const std::vector<TextBookmark> found = FindEach(TextRange::OverPage(view_), QStringLiteral("а"), {});
  ASSERT_EQ(static_cast<int>(found.size()), kHits);
  view_->Mark(found);
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 120000));
  // Hits never touch or overlap in this text, so each one gives exactly one marked element.
  EXPECT_EQ(test::RunInPage(*view_, QStringLiteral("document.getElementsByClassName('__spravka_mark').length")).toInt(),
            kHits);
  EXPECT_FALSE(view_->State().marking);
}

}  // namespace
}  // namespace spravka
