// The page view's contract on a real-style page: what the reader sees as
// text, finding and marking in it, and a renderer that dies.
#include <gtest/gtest.h>
#include <signal.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>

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

// The source has white space that must not reach the reader: two spaces in the heading, three
// after Яму, a line break inside a sentence and a space before the end of a paragraph. The
// pictures it names are not written to the book. The block of 2000 pixels pushes the care heading
// far below a window 400 high.
constexpr char kRealPage[] =
    "<html><head><style>"
    "a.more { background: url(img/arrow.gif) no-repeat; padding-left: 12px; }"
    "h2 { background-image: url(img/missing-bar.png); padding-top: 30px; }"
    "td { padding: 4px; }</style></head><body>"
    "<h2>Посадка  яблони</h2>\r\n"
    "<p>Яму   готовят\r\n осенью, <b>за месяц</b> до посадки. </p>\r\n"
    "<p><img src=\"img/none.gif\" alt=\"\">Саженец ставят в центр.<br>Корни расправляют.</p>\r\n"
    "<table><tr><td>Сорт</td><td>Срок</td></tr><tr><td>Антоновка</td><td>осень</td></tr></table>\r\n"
    "<p><a class=\"more\" href=\"#care\">Уход</a></p>"
    "<div style=\"height:2000px\"></div><h3><a name=\"care\"></a>Уход за деревом</h3></body></html>";

// Tests the page view in a bare window, without the main window, tree or history. Pages are opened
// by their path in the book.
class PageContract : public ::testing::Test {
 protected:
  void SetUp() override {
    book_.WriteText("Data/Information/real.htm", kRealPage);
    book_.WriteText("Data/Information/other.htm", "<p>Другая страница</p>");
    window_.resize(600, 400);
    auto* layout = new QVBoxLayout(&window_);
    // The window is the Qt parent and deletes the view, so there is no delete here.
    view_ = new PageView(test::WebProfile(), &window_);
    layout->addWidget(view_);
    view_->SetBook(&dir_);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  void Load(const QString& path) {
    QSignalSpy done(view_, &PageView::DocumentComplete);
    view_->Navigate(path);
    ASSERT_TRUE(done.wait(20000));
    ASSERT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 20000));
  }

  TempBook book_;
  // Built from the root of book_, so it comes after it. The view is given a pointer to it, so it
  // comes before window_: members go in reverse order, and the window takes the view with it
  // first.
  BookDir dir_{book_.root()};
  QWidget window_;
  PageView* view_ = nullptr;
};

TEST_F(PageContract, TheVisibleTextIsWhatTheReaderSees) {
  Load(QStringLiteral("\\Data\\Information\\real.htm"));
  const QString text = view_->PageText();
  // The end of a block, a br and the end of a table row each become one line break, and the border
  // between two cells becomes a tab. Runs of white space shrink to one space, and the picture
  // leaves nothing.
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("Посадка яблони\nЯму готовят осенью, за месяц до посадки.\n"
                                     "Саженец ставят в центр.\nКорни расправляют.\n"
                                     "Сорт\tСрок\nАнтоновка\tосень\nУход\nУход за деревом")))
      << text.toStdString();
  // This character commonly stands for an embedded object in plain text; one left by the picture
  // would shift positions and split matches.
  EXPECT_FALSE(text.contains(QChar(QChar::ObjectReplacementCharacter)));
  EXPECT_FALSE(text.contains(QStringLiteral(" \n")));
  EXPECT_FALSE(text.contains(QStringLiteral("  ")));
  EXPECT_FALSE(text.startsWith(QLatin1Char('\n')));
}

TEST_F(PageContract, OneSpaceOfAQueryMatchesALineOrParagraphBreak) {
  Load(QStringLiteral("\\Data\\Information\\real.htm"));
  for (const char* query : {"посадки. Саженец", "центр. Корни", "Сорт Срок", "яблони Яму"}) {
    // The queries cross a paragraph end, a br, a cell border and the end of the heading, in that
    // order. The page text has a line break or a tab there, the query one space. A new range over
    // the whole page is made each time, so no query depends on the one before.
    TextRange range = TextRange::OverPage(view_);
    EXPECT_TRUE(range.FindText(QString::fromUtf8(query), {})) << query;
  }
}

TEST_F(PageContract, MarksAreTheOccurrencesAndReplaceEarlierOnes) {
  Load(QStringLiteral("\\Data\\Information\\real.htm"));
  // Finds and marks a query, checks the marks in the page and returns the number of occurrences.
  // Marking runs inside the page, so the spans are counted after the view is idle.
  auto marks = [&](const QString& query) {
    const std::vector<TextBookmark> found = FindEach(TextRange::OverPage(view_), query, {});
    view_->Mark(found);
    EXPECT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 20000));
    const int red =
        test::RunInPage(*view_, QStringLiteral("(function(){let n=0;for(const s of document.querySelectorAll('span'))"
                                               "if(getComputedStyle(s).backgroundColor==='rgb(255, 0, 0)')n++;"
                                               "return n;})()"))
            .toInt();
    // Also shows that old marks are gone: if the two of посадк had stayed, уход would leave four
    // red spans against two marks.
    EXPECT_EQ(red, static_cast<int>(view_->Marks().size())) << query.toStdString();
    return static_cast<int>(found.size());
  };
  // Case is ignored: Посадка in the heading and посадки in the text.
  EXPECT_EQ(marks(QStringLiteral("посадк")), 2);
  EXPECT_EQ(marks(QStringLiteral("уход")), 2);
  // A query with no match hands over an empty list, which must take the earlier marks away.
  EXPECT_EQ(marks(QStringLiteral("репа")), 0);
  // The page's text is as it was: the marks left the map to the nodes whole.
  EXPECT_EQ(marks(QStringLiteral("о")), static_cast<int>(view_->PageText().count(QChar(u'о'), Qt::CaseInsensitive)));
  // The end is exclusive, so 0 and 7 cover the seven letters of Посадка. Its second letter is
  // inside a mark at this moment, so the selection has to run across a marked span and the text
  // around it.
  view_->Select(TextBookmark{0, 7});
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 20000));
  EXPECT_EQ(test::RunInPage(*view_, QStringLiteral("getSelection().toString()")).toString(), QStringLiteral("Посадка"));
}

TEST_F(PageContract, ARendererThatDiesIsShownAndTheNextPageOpens) {
  Load(QStringLiteral("\\Data\\Information\\real.htm#care"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\real.htm#care"));
  const qint64 pid = view_->RendererPid();
  // Checked before the kill: a process number of 0 or below would send the signal to a whole group
  // of processes.
  ASSERT_GT(pid, 0);
  QSignalSpy done(view_, &PageView::DocumentComplete);
  // SIGKILL cannot be caught, so the renderer gets no chance to announce its end and the view has
  // to notice it. The completion awaited next is that of the error page.
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
  ASSERT_TRUE(done.wait(20000));
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 20000));
  EXPECT_TRUE(view_->PageText().contains(QStringLiteral("Страница не может быть показана")))
      << view_->PageText().toStdString();
  // The error page names the file without the anchor, while the location keeps #care.
  EXPECT_TRUE(view_->PageText().contains(QString::fromStdString(dir_.DisplayPath("\\Data\\Information\\real.htm"))));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\real.htm#care"));
  Load(QStringLiteral("\\Data\\Information\\other.htm"));
  EXPECT_EQ(view_->PageText(), QStringLiteral("Другая страница"));
  // A different process number shows that the page was drawn by a newly started renderer.
  EXPECT_NE(view_->RendererPid(), pid);
}

}  // namespace
}  // namespace spravka
