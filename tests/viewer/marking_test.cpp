/*
 * Tests how the viewer marks a query's hits in red on a page and how it selects and scrolls to a
 * located word, driving the real main window over a small temporary book. A test opens a page by
 * topic, crossword word, link or history button, waits for it to load, then reads the result back
 * from the page by script. What a finished page gets depends on the origin of its opening and on
 * the last query, both kept by the window between pages. Painting and text arrive later than the
 * calls that ask for them, so the reading helpers first wait for the view to be idle.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "app/page_marks.h"
#include "find/find_reader.h"
#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/common/text_convert.h"
#include "ui/find/find_dialog.h"
#include "ui/find/page_finder.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

using test::BookPage;
using test::CrossPage;
using test::FormFixture;

// A long page: the paragraph `target` holds the word.
std::string LongPage(int paragraphs, int target, const std::string& word, const std::string& link = {}) {
  std::string html = "<html><body>" + link;
  for (int i = 0; i < paragraphs; ++i) {
    // The number makes each paragraph's start distinct, so a test can aim at a place such as
    // "Абзац 130".
    html += "<p>Абзац " + std::to_string(i) + " о грядках и посадках.";
    if (i == target) html += " " + word;
    html += "</p>";
  }
  return html + "</body></html>";
}

// Topics count from 1 and topic n is file pn.htm. The expected numbers in the tests come from
// these texts: "лук" occurs twice on p1 and twice on p2, "лу" twice on p1 and three times on p2,
// where "лучок" adds one. Changing a word here changes those counts.
const std::vector<BookPage> kPages = {
    {"Лук",
     "<html><body><p>Лук и ещё лук. <a href=\"p2.htm\">Дальше</a> <a href=\"../page/kr01.htm\">Кроссворд</a>"
     "</p></body></html>"},
    {"Ещё лук", "<html><body><p>Лук, лук и лучок. <a href=\"p1.htm\">Назад</a></p></body></html>"},
    {"Ряд", "<html><body><p>ааа</p><p>ёлка ёлка ёлка</p></body></html>"},
    {"Длинная", LongPage(200, 120, "крыжовник")},
    {"Длинная с концом", LongPage(200, 199, "крыжовник")},
};
// Words count from 0. The second page also holds the first word's letters, in "крыжовнике" at its
// very top, so a link from kr01 to kr02 has something to locate.
const std::vector<CrossPage> kCross = {
    {"КРЫЖОВНИК", "крыжовник", "kr01", LongPage(200, 150, "крыжовник", "<p><a href=\"kr02.htm\">Ещё</a></p>")},
    {"СМОРОДИНА", "смородина", "kr02", LongPage(200, 100, "смородина", "<p>Абзац о крыжовнике</p>")},
};

class Marking : public ::testing::Test {
 protected:
  void SetUp() override {
    // The book is declared before the fixture, so its files exist before the form opens them and
    // outlast the form at the end.
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    ASSERT_TRUE(fixture_->messages.empty()) << fixture_->messages.front().text.toStdString();
  }
  QWidget& form() { return fixture_->form(); }
  PageView* view() { return test::Page(form()); }
  SearchTab* searchTab() { return test::Find<SearchTab>(form(), "TabGlobSearch"); }
  // The query the search tab marks pages with, as a search of it leaves it.
  void SetLastQuery(const QString& query) { searchTab()->SetLastQuery(query); }
  QCheckBox* SearchOption(const char* name) { return test::Find<QCheckBox>(*searchTab(), name); }
  PageFinder& Finder() { return test::Find<FindDialog>(form(), "FormFind")->Finder(); }
  // Returns void because the ASSERT macros need that, and comes back only when the page has loaded
  // or the wait has failed.
  void Open(int topic, int origin) {
    ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), topic, origin); }));
  }
  // As the crossword list opens a word's page.
  void OpenCross(int word) {
    ASSERT_TRUE(test::WaitForPage(form(), [&] { ASSERT_TRUE(test::OpenCrossWord(form(), word)); }));
  }
  // Back and Forward do not wait, since the wanted page may already be on screen and then nothing
  // loads. A test that expects a load wraps the click in WaitForPage.
  void Back() { QTest::mouseClick(test::Tool(form(), "SeSkinBtnBack"), Qt::LeftButton); }
  void Forward() { QTest::mouseClick(test::Tool(form(), "SeSkinBtnForward"), Qt::LeftButton); }
  // The page goes to the link as a click on it would.
  void Follow(const char* link) {
    ASSERT_TRUE(test::WaitForPage(form(), [&] {
      // A relative link resolves against the page on screen. The text goes between single quotes
      // in the script, so it must not hold one itself.
      view()->page()->runJavaScript(QStringLiteral("location.href = '%1'").arg(QString::fromUtf8(link)),
                                    QWebEngineScript::ApplicationWorld);
    }));
  }
  // Marks and selections reach the page after the call that asked for them, so reading sooner
  // could see the earlier state.
  void Settle() {
    ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
  }
  // The number of red characters the page shows.
  int RedCharacters() {
    Settle();
    // Counts characters, not marks, by the background the page really computes for each span. Two
    // overlapping marks share characters, so the sum can be less than hits times length.
    return test::RunInPage(*view(),
                           QStringLiteral("(function(){let n=0;for(const s of document.querySelectorAll('span')){"
                                          "const c=getComputedStyle(s).backgroundColor;"
                                          "if(c==='rgb(255, 0, 0)')n+=s.textContent.length;}return n;})()"))
        .toInt();
  }
  // Where the selection's line is, from the top of the view.
  int SelectionTop() {
    Settle();
    return view()->State().selectionTop;
  }
  // The engine may scroll by fractions of a pixel; rounding lets tests compare whole numbers.
  int Scroll() { return test::RunInPage(*view(), QStringLiteral("Math.round(window.scrollY)")).toInt(); }
  // The furthest the page can scroll: the height of its content less the height of the visible
  // part.
  int ScrollMax() {
    return test::RunInPage(*view(), QStringLiteral("document.scrollingElement.scrollHeight - window.innerHeight"))
        .toInt();
  }
  // The selection as the page holds it.
  QString Selected() {
    Settle();
    return test::RunInPage(*view(), QStringLiteral("getSelection().toString()")).toString();
  }

  test::TempBook book_ = test::PageBook(kPages, kCross);
  std::unique_ptr<FormFixture> fixture_;
};

TEST_F(Marking, WithoutAPageBothReturnMinusOne) {
  // With no page open the answer is -1, which differs from the 0 given for a page without the
  // text.
  EXPECT_EQ(HighlightText(*view(), QStringLiteral("лук"), false, false), -1);
  EXPECT_EQ(LocateText(Finder(), test::Cp1251("лук")), -1);
}

TEST_F(Marking, OverlappingOccurrencesAreEachMarked) {
  Open(3, OriginContents);
  // In "ааа" the text "аа" starts at 0 and at 1: two hits that together cover three characters.
  EXPECT_EQ(HighlightText(*view(), QStringLiteral("аа"), false, false), 2);
  EXPECT_EQ(RedCharacters(), 3);
  // A new query's marks replace the earlier ones: the page shows one query.
  EXPECT_EQ(HighlightText(*view(), QStringLiteral("ёлка ёлка"), false, false), 2);
  // The hits start at 0 and 5 and are 9 characters long, sharing the middle word: 9 + 9 - 4 = 14.
  EXPECT_EQ(RedCharacters(), 14);
  EXPECT_EQ(HighlightText(*view(), QStringLiteral("репа"), false, false), 0);
  EXPECT_EQ(RedCharacters(), 0);
}

TEST_F(Marking, ATextThatDoesNotOccurMarksNothing) {
  Open(1, OriginContents);
  EXPECT_EQ(HighlightText(*view(), QStringLiteral("репа"), false, false), 0);
  // The last character has no place in code page 1251, so the query cannot match, yet the answer
  // is still 0 because a page is open.
  EXPECT_EQ(HighlightText(*view(), QStringLiteral("лук\u4E00"), false, false), 0);  // not a text of the book
  EXPECT_EQ(RedCharacters(), 0);
}

TEST_F(Marking, LeavesSelectionScrollAndPageFileAlone) {
  Open(4, OriginContents);
  const auto file = book_.Find("\\Data\\Information\\p4.htm");
  std::ostringstream before;
  before << std::ifstream(file, std::ios::binary).rdbuf();

  // The end is exclusive: 30 to 36 selects six characters, as checked below.
  view()->Select(TextBookmark{30, 36});
  const QString selected = Selected();
  ASSERT_EQ(selected.size(), 6);
  // Scrolled only after selecting, to a third of the way, so that a jump to the top, the end or
  // the selection would show.
  test::RunInPage(*view(), QStringLiteral("window.scrollTo(0, %1)").arg(ScrollMax() / 3));
  const int top = Scroll();
  ASSERT_GT(top, 0);

  // The word stands once in each of the 200 paragraphs and has 7 letters, hence 1,400 red
  // characters.
  EXPECT_EQ(HighlightText(*view(), QStringLiteral("грядках"), false, true), 200);
  EXPECT_EQ(RedCharacters(), 200 * 7);
  EXPECT_EQ(Scroll(), top);
  EXPECT_EQ(view()->page()->selectedText(), selected);
  std::ostringstream after;
  after << std::ifstream(file, std::ios::binary).rdbuf();
  EXPECT_EQ(after.str(), before.str());
}

TEST_F(Marking, LocateTextPutsTheHitAtTheTopOfTheView) {
  Open(4, OriginContents);
  // The word is in paragraph 120. The reader's find is first moved on to paragraph 130, so the
  // test passes only if locating starts from the top of the page and not from where that find
  // stopped.
  const int hit = view()->PageText().indexOf(QStringLiteral("крыжовник"));
  ASSERT_GT(hit, 0);
  test::FindReader reader(form());
  reader.Find(QStringLiteral("Абзац 130"));  // the reader's find stopped further down
  ASSERT_GT(reader.Bookmark().start, hit);
  QTest::keyClick(reader.control("EditFind"), Qt::Key_Escape);
  // The query is in capitals and the page in small letters, so this also shows that locating
  // ignores case.
  EXPECT_EQ(LocateText(Finder(), test::Cp1251("КРЫЖОВНИК")), 0);
  EXPECT_EQ(Selected(), QStringLiteral("крыжовник"));
  // The find dialog's own bookmark moves to the hit as well; the word has 9 letters.
  EXPECT_EQ(reader.Bookmark(), (TextBookmark{hit, hit + 9}));
  EXPECT_GT(Scroll(), 0);
  EXPECT_NEAR(SelectionTop(), 0, 1);
  EXPECT_TRUE(fixture_->messages.empty());
}

TEST_F(Marking, LocateTextNearTheEndShowsTheHitAsFarUpAsThePageGoes) {
  // The word is in the last paragraph, with too little page below it to bring its line to the top.
  // The page therefore stops at its furthest scroll, and the line only has to lie within the view.
  Open(5, OriginContents);
  EXPECT_EQ(LocateText(Finder(), test::Cp1251("крыжовник")), 0);
  EXPECT_EQ(Selected(), QStringLiteral("крыжовник"));
  EXPECT_EQ(Scroll(), ScrollMax());
  EXPECT_GE(SelectionTop(), 0);
  EXPECT_LT(SelectionTop(), view()->height());
}

TEST_F(Marking, LocateTextOfAMissingTextClearsTheSelectionSilently) {
  Open(1, OriginContents);
  // Gives the next call a selection to clear. The result is 0 for a found and for a missing text
  // alike, so only the selection tells them apart.
  EXPECT_EQ(LocateText(Finder(), test::Cp1251("лук")), 0);
  EXPECT_EQ(Selected(), QStringLiteral("Лук"));
  EXPECT_EQ(LocateText(Finder(), test::Cp1251("репа")), 0);
  EXPECT_EQ(Selected(), QString());
  EXPECT_TRUE(test::FindReader(form()).Bookmark().isEmpty());
  EXPECT_TRUE(fixture_->messages.empty());
}

// What the completed page gets, by the origin of its opening; 255 is a
// navigation the window did not start, before any opening.
struct OriginRow {
  int origin;
  int redCharacters;
  const char* selected;
};

class MarkingByOrigin : public Marking, public ::testing::WithParamInterface<OriginRow> {};

TEST_P(MarkingByOrigin, ACompletedPageGetsTheFollowUpOfItsOpening) {
  const OriginRow& row = GetParam();
  // Set for each row, so a row without marks shows that its origin held them back and not that a
  // query was lacking.
  SetLastQuery(QStringLiteral("лук"));
  ASSERT_TRUE(test::WaitForPage(form(), [&] {
    if (row.origin == OriginCross) {
      // Word 1 is "смородина", which the Cross row expects to find selected.
      ASSERT_TRUE(test::OpenCrossWord(form(), 1));
    } else if (row.origin == 255) {
      view()->Navigate(QStringLiteral("\\Data\\Information\\p1.htm"));
    } else {
      test::OpenTopic(form(), 1, row.origin);
    }
  }));
  EXPECT_EQ(RedCharacters(), row.redCharacters);
  EXPECT_EQ(Selected(), QString::fromUtf8(row.selected));
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), row.origin);
}

// Only the search origin marks: two hits of three letters make 6. Only the crossword origin
// selects.
INSTANTIATE_TEST_SUITE_P(Origins, MarkingByOrigin,
                         ::testing::Values(OriginRow{OriginContents, 0, ""}, OriginRow{OriginSearch, 6, ""},
                                           OriginRow{OriginCross, 0, "смородина"}, OriginRow{255, 0, ""}),
                         [](const ::testing::TestParamInfo<OriginRow>& info) {
                           // GoogleTest builds test names from these strings, so they must be
                           // unique and hold only letters and digits.
                           switch (info.param.origin) {
                             case OriginContents:
                               return std::string("Contents");
                             case OriginSearch:
                               return std::string("Search");
                             case OriginCross:
                               return std::string("Cross");
                             default:
                               return "Unknown" + std::to_string(info.param.origin);
                           }
                         });

TEST_F(Marking, ASearchResultIsMarkedWithTheOptionsItsSearchRanWith) {
  SetLastQuery(QStringLiteral("лук"));  // any case
  ASSERT_TRUE(test::WaitForPage(form(), [&] {
    test::OpenTopic(form(), 2, OriginSearch);
    // The case box is ticked while the page is still loading. Had the marking read the box, only
    // the small "лук" would be red, giving 3 and not 6.
    SearchOption("SeSkinCheckBoxRegister")->setChecked(true);  // after the opening, before the page completes
  }));
  EXPECT_EQ(RedCharacters(), 6);  // "Лук" and "лук", as the search counted them
  // Boxes changed after a search leave the marks of its results alone.
  ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 1, OriginSearch); }));
  EXPECT_EQ(RedCharacters(), 6);
  SearchOption("SeSkinCheckBoxRegister")->setChecked(false);
  SearchOption("SeSkinCheckBoxWord")->setChecked(true);
  // The query takes the options as they stand at this call. Without whole words, "лу" would mark 4
  // characters on this page.
  SetLastQuery(QStringLiteral("лу"));        // whole words
  test::OpenTopic(form(), 1, OriginSearch);  // the page on screen is marked at once
  // Topic 1 is already shown, so opening it again starts no load and there is no page to wait for.
  EXPECT_FALSE(view()->Busy());
  EXPECT_EQ(RedCharacters(), 0);  // no whole word "лу", and the earlier query's marks are gone
  EXPECT_EQ(test::Window(form()).FollowUpOrigin(), OriginSearch);
}

TEST_F(Marking, ASearchThatFindsNothingLeavesNoMarksOfAnEarlierOne) {
  Open(3, OriginContents);
  // Goes through the search tab as a reader would. The result list is read straight after the
  // click, so the search has to be over when the click returns.
  const auto search = [&](const QString& query) {
    test::Tabs(form())->setCurrentIndex(1);
    test::Find<QLineEdit>(form(), "EditGlobalSearch")->setText(query);
    QTest::mouseClick(test::Find<QPushButton>(form(), "ButtonGlobalSearch"), Qt::LeftButton);
  };
  search(QStringLiteral("ёлка"));  // found only on the page on screen: marked without a load
  ASSERT_EQ(test::LineCount(*test::Find<QListView>(form(), "LBGlobalSearch")), 1);
  // Three times "ёлка" at four letters each.
  EXPECT_EQ(RedCharacters(), 12);
  search(QStringLiteral("репа"));
  ASSERT_EQ(test::LineCount(*test::Find<QListView>(form(), "LBGlobalSearch")), 0);
  EXPECT_EQ(RedCharacters(), 0);
  EXPECT_TRUE(view()->Marks().empty());
}

TEST_F(Marking, ALinkFollowedFromASearchResultIsMarkedToo) {
  SetLastQuery(QStringLiteral("лу"));
  Open(1, OriginSearch);
  EXPECT_EQ(RedCharacters(), 4);
  // The link is not an opening by the window, so the search's follow-up stays in force and the new
  // page is marked with the same query.
  Follow("p2.htm");
  EXPECT_EQ(view()->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(RedCharacters(), 6);  // Лук, лук, лучок
}

TEST_F(Marking, ALinkFollowedFromACrosswordPageGetsTheLocateStep) {
  OpenCross(0);
  EXPECT_EQ(Selected(), QStringLiteral("крыжовник"));
  Follow("kr02.htm");  // holds the word once, in its first paragraph
  EXPECT_TRUE(view()->LocationURL().endsWith(QStringLiteral("kr02.htm")));
  EXPECT_EQ(Selected(), QStringLiteral("крыжовник"));
  // Compares positions too, since the same selected text could come from a later occurrence.
  EXPECT_EQ(view()->Selection().start, view()->PageText().indexOf(QStringLiteral("крыжовник")));
}

// A new document is shown before its text is in (NavigateComplete2), and
// mostly completes before it too (the page sends its text right after its
// load): what the reader asks of the text then is done once it is in.
struct RightAfterOpenRow {
  const char* what;
  int origin;
  // The step a reader takes too early. Despite its name it runs at NavigateComplete2, unless
  // afterTheWindowsMarking moves it to DocumentComplete.
  std::function<void(QWidget&)> atComplete;
  int redCharacters;
  const char* selected;
  // At DocumentComplete, after the window's own marking; otherwise as the
  // document is shown, while its text is surely not in yet.
  bool afterTheWindowsMarking = false;
};

class MarkingRightAfterOpen : public Marking, public ::testing::WithParamInterface<RightAfterOpenRow> {};

TEST_P(MarkingRightAfterOpen, WaitsForTheText) {
  const RightAfterOpenRow& row = GetParam();
  SetLastQuery(QStringLiteral("лук"));
  // Starts as true so that the check below fails if the signal never comes.
  bool readyAtShow = true;
  // The handler disconnects itself, so it runs once, for this opening only. It captures its own
  // connection by reference, which is set by then because the page is opened only further down.
  QMetaObject::Connection shown = QObject::connect(view(), &PageView::NavigateComplete2, view(), [&] {
    QObject::disconnect(shown);
    readyAtShow = view()->TextReady();
    if (!row.afterTheWindowsMarking) row.atComplete(form());
  });
  // After the window's own handler, which marks a search's page.
  QMetaObject::Connection once = QObject::connect(view(), &PageView::DocumentComplete, view(), [&] {
    QObject::disconnect(once);
    if (row.afterTheWindowsMarking) row.atComplete(form());
  });
  ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 2, row.origin); }));
  EXPECT_FALSE(readyAtShow);
  EXPECT_TRUE(view()->TextReady());
  // Waits for the view to be idle first, so steps put off until the text came in have been done by
  // now.
  EXPECT_EQ(RedCharacters(), row.redCharacters);
  EXPECT_EQ(Selected(), QString::fromUtf8(row.selected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MarkingRightAfterOpen,
    ::testing::Values(
        RightAfterOpenRow{"search", OriginSearch, [](QWidget&) {}, 6, ""},
        // A search that found nothing comes before the text: no marks of the earlier query.
        RightAfterOpenRow{"unmarked", OriginSearch, [](QWidget& f) { test::Page(f)->Mark({}); }, 0, "", true},
        RightAfterOpenRow{"find", OriginContents,
                          [](QWidget& f) {
                            EXPECT_EQ(
                                test::Find<FindDialog>(f, "FormFind")->Finder().FindNext(QStringLiteral("лучок"), {}),
                                PageFinder::Result::Pending);
                          },
                          0, "лучок"},
        RightAfterOpenRow{
            "locate", OriginContents,
            [](QWidget& f) { LocateText(test::Find<FindDialog>(f, "FormFind")->Finder(), test::Cp1251("ЛУЧОК")); }, 0,
            "лучок"}),
    [](const ::testing::TestParamInfo<RightAfterOpenRow>& info) {
      std::string name = info.param.what;
      // A GoogleTest name must not contain spaces, so a row described in several words still gets
      // a valid one.
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(Marking, CopyAllRightAfterOpenCopiesTheWholeText) {
  // A known earlier content, so that text left on the clipboard by another test cannot pass for
  // the copy.
  QGuiApplication::clipboard()->setText(QStringLiteral("прежнее"));
  QApplication::setActiveWindow(&form());
  view()->setFocus();  // the engine selects all in the page that has the focus
  bool readyAtShow = true;
  QMetaObject::Connection once = QObject::connect(view(), &PageView::NavigateComplete2, view(), [&] {
    QObject::disconnect(once);
    readyAtShow = view()->TextReady();
    test::Find<QAction>(form(), "PM_CopyAll")->trigger();
  });
  ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 2, OriginContents); }));
  EXPECT_FALSE(readyAtShow);
  // The copy reaches the clipboard some time after the page has loaded, so it is polled for.
  EXPECT_TRUE(spravka::test::WaitFor(
      [&] { return QGuiApplication::clipboard()->text() == QStringLiteral("Лук, лук и лучок. Назад"); }, 20000))
      << QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(view()->Selection(), (TextBookmark{0, static_cast<int>(view()->PageText().size())}));
}

TEST_F(Marking, ACrosswordPageOpensWithItsWordAtTheTop) {
  OpenCross(0);
  EXPECT_EQ(Selected(), QStringLiteral("крыжовник"));
  // The word is in paragraph 150, so the page cannot show it at the top without scrolling.
  EXPECT_GT(Scroll(), 0);
  EXPECT_NEAR(SelectionTop(), 0, 1);
}

TEST_F(Marking, SelectingThePageOnScreenMarksTheLastQueryAgain) {
  Open(1, OriginContents);
  EXPECT_EQ(RedCharacters(), 0);
  SetLastQuery(QStringLiteral("лук"));
  // Created after the first load, so it counts only loads caused by the second opening.
  QSignalSpy loads(view(), &PageView::BeforeNavigate2);
  // The origin is the contents, yet the page gets marked: reopening the page on screen applies the
  // last query, while a fresh load from the contents does not.
  test::OpenTopic(form(), 1, OriginContents);
  EXPECT_EQ(RedCharacters(), 6);
  EXPECT_EQ(loads.count(), 0);
}

TEST_F(Marking, BackToThePageOnScreenMarksItWithoutLoading) {
  Open(1, OriginContents);
  Open(2, OriginContents);
  Follow("p1.htm");  // the page of the previous entry is on screen again
  SetLastQuery(QStringLiteral("лук"));
  QSignalSpy loads(view(), &PageView::BeforeNavigate2);
  // The history holds p1 and p2, and the followed link added no entry. Back therefore leads to p1,
  // which is already shown, and only has to mark it.
  Back();
  EXPECT_EQ(RedCharacters(), 6);
  EXPECT_EQ(loads.count(), 0);
}

TEST_F(Marking, ForwardToTheCrosswordPageOnScreenLocatesItsWord) {
  Open(1, OriginContents);
  OpenCross(0);
  // This Back really loads p1, so it is waited for; it also leaves the crossword page as the entry
  // that Forward leads to.
  ASSERT_TRUE(test::WaitForPage(form(), [&] { Back(); }));
  Follow("../page/kr01.htm");  // the crossword page is on screen again, from a link
  // Selection and scroll are reset, so what is checked below can only be the work of Forward.
  view()->ClearSelection();
  test::RunInPage(*view(), QStringLiteral("window.scrollTo(0, 0)"));
  QSignalSpy loads(view(), &PageView::BeforeNavigate2);
  Forward();
  EXPECT_EQ(Selected(), QStringLiteral("крыжовник"));
  EXPECT_EQ(loads.count(), 0);
  EXPECT_NEAR(SelectionTop(), 0, 1);
}

}  // namespace
}  // namespace spravka
