/*
 * Follows where each search in a page starts and what it selects. Most cases are rows of a table:
 * a sequence of finds, clicks and page changes runs through one form, and after each find the
 * selection, the bookmark and the number of end messages are compared. The bookmark, not the
 * selection, carries the place from one find to the next, and it is empty after the end is reached
 * or a page is opened. The last tests use the finder and the range functions without the form.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QUrl>
#include <QWebEnginePage>

#include "find/find_reader.h"
#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "gui/web_profile.h"
#include "ui/find/find_range.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::BookPage;
using test::FormFixture;
using test::TempBook;

const char* const kEndMessage = "Поиск в документе завершен.";

// Page 1 has four occurrences of "лук", numbered so that a test sees which
// one is selected; page 2 has two more, at its very start.
const std::vector<BookPage> kPages = {
    {"Грядки",
     "<html><body><p>Лук1 и морковь. Лук2 со свеклой, лук3.</p>"
     "<p>Морковь, лук4 и свекла. <a href=\"p2.htm\">Дальше</a></p></body></html>"},
    {"Ещё грядки", "<html><body><p>Лук5 и лук6 на грядке.</p></body></html>"},
};

enum class Act {
  Down,        // "Найти" downward with the text
  Up,          // "Найти" upward with the text
  ClickLast,   // the reader clicks the last occurrence of "лук"
  OpenOther,   // the contents opens page 2
  FollowLink,  // the link of page 1 to page 2
  OpenFirst,   // the contents opens page 1 again
};

// A click or a page change needs only the act; text and hit are read for Down and Up alone.
struct Step {
  Act act;
  const char* text = "лук";
  const char* hit = nullptr;  // the selected text and the character after it; nullptr: the end message
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

// The hits follow from the order in the text. In ATextChangeContinuesFromTheOldHit, for example,
// the search stands at Лук2, so "морковь" downward finds "Морковь," of the second paragraph and
// not the "морковь." before Лук2; "лук" upward from there is лук3, and "свекл" downward from лук3
// is "свекла", since "свеклой" lies before it.
const Sequence kSequences[] = {
    {"DownThroughAllHitsThenTheEndThenTheFirstAgain",
     {{Act::Down, "лук", "Лук1"},
      {Act::Down, "лук", "Лук2"},
      {Act::Down, "лук", "лук3"},
      {Act::Down, "лук", "лук4"},
      {Act::Down, "лук", nullptr},
      {Act::Down, "лук", "Лук1"}}},
    {"TheFirstUpwardFindSelectsTheLastHit",
     {{Act::Up, "лук", "лук4"},
      {Act::Up, "лук", "лук3"},
      {Act::Up, "лук", "Лук2"},
      {Act::Up, "лук", "Лук1"},
      {Act::Up, "лук", nullptr},
      {Act::Up, "лук", "лук4"}}},
    {"ADirectionChangeContinuesFromTheLastHit",
     {{Act::Down, "лук", "Лук1"},
      {Act::Down, "лук", "Лук2"},
      {Act::Down, "лук", "лук3"},
      {Act::Up, "лук", "Лук2"},
      {Act::Up, "лук", "Лук1"},
      {Act::Down, "лук", "Лук2"}}},
    {"ATextChangeContinuesFromTheOldHit",
     {{Act::Down, "лук", "Лук1"},
      {Act::Down, "лук", "Лук2"},
      {Act::Down, "морковь", "Морковь,"},
      {Act::Up, "лук", "лук3"},
      {Act::Down, "свекл", "свекла"},
      {Act::Up, "морковь", "Морковь,"},
      {Act::Up, "морковь", "морковь."}}},
    {"AClickElsewhereDoesNotMoveTheStart", {{Act::Down, "лук", "Лук1"}, {Act::ClickLast}, {Act::Down, "лук", "Лук2"}}},
    {"OpeningAnotherPageStartsAtItsTop",
     {{Act::Down, "лук", "Лук1"},
      {Act::Down, "лук", "Лук2"},
      {Act::OpenOther},
      {Act::Down, "лук", "Лук5"},
      {Act::Down, "лук", "лук6"},
      {Act::OpenFirst},
      {Act::Up, "лук", "лук4"}}},
    {"FollowingALinkStartsAtTheTopOfTheNewPage",
     {{Act::Down, "лук", "Лук1"}, {Act::Down, "лук", "Лук2"}, {Act::FollowLink}, {Act::Down, "лук", "Лук5"}}},
};

class FindInPage : public ::testing::Test {
 protected:
  // Opens no page: the tests call Open themselves, and one of them needs the form without a page.
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    ASSERT_TRUE(fixture_->messages.empty());
    reader_ = std::make_unique<test::FindReader>(form());
  }
  QWidget& form() { return fixture_->form(); }
  PageView* view() { return fixture_->Find<PageView>("CppWebBrowser1"); }
  void Open(int topic) {
    // A failure here ends only Open; the calling test goes on.
    ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), topic, OriginContents); }));
  }
  // The selected text and the character after it; empty without a selection.
  QString Hit() {
    const TextBookmark selection = view()->Selection();
    if (selection.isEmpty()) return QString();
    const QString& text = view()->PageText();
    // The end offset is one past the selection, so a length of end minus start plus 1 adds the
    // next character: {0, 3} on page 1 gives "Лук1". At the end of the text mid() returns what is
    // left.
    return text.mid(selection.start, selection.end - selection.start + 1);
  }
  // Counts from the start of the test, since the fixture's list keeps growing; callers compare it
  // with a running total.
  int EndMessages() {
    int count = 0;
    for (const auto& message : fixture_->messages) {
      if (message.kind == SkinMessage::Kind::Information && message.text == QString::fromUtf8(kEndMessage)) ++count;
    }
    return count;
  }
  // A click on the page's last "лук", as the reader would click there.
  void ClickLast() {
    // The script walks the text nodes, keeps the last lowercase "лук" (лук4 on page 1) and returns
    // the centre of its middle letter, so that rounding cannot move the click off the word.
    const QVariantList at =
        test::RunInPage(*view(), QStringLiteral("(function(){const w=document.createTreeWalker(document.body,"
                                                "NodeFilter.SHOW_TEXT);let last=null;for(let n=w.nextNode();n;"
                                                "n=w.nextNode()){const i=n.data.lastIndexOf('лук');if(i>=0)last=[n,i];}"
                                                "const r=document.createRange();r.setStart(last[0],last[1]+1);"
                                                "r.setEnd(last[0],last[1]+2);const b=r.getBoundingClientRect();"
                                                "return [b.left+b.width/2,b.top+b.height/2];})()"))
            .toList();
    ASSERT_EQ(at.size(), 2);
    // The script's numbers are CSS pixels; the zoom turns them into the widget's.
    const QPoint point(qRound(at[0].toDouble() * view()->zoomFactor()),
                       qRound(at[1].toDouble() * view()->zoomFactor()));
    test::ClickInPage(*view(), point);
  }

  TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
  std::unique_ptr<test::FindReader> reader_;
};

class FindInPageSequence : public FindInPage, public ::testing::WithParamInterface<Sequence> {};

// A find with a hit must leave a bookmark for the next one to go on from. A find that reaches the
// end must clear both selection and bookmark, which is why the step after it starts again from the
// top, or from the bottom when going up.
TEST_P(FindInPageSequence, SelectsTheExpectedHitAtEveryStep) {
  Open(1);
  int ends = 0;
  int stepNumber = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(testing::Message() << "step " << ++stepNumber);
    switch (step.act) {
      case Act::Down:
      case Act::Up: {
        const bool up = step.act == Act::Up;
        reader_->Find(QString::fromUtf8(step.text), up);
        if (step.hit) {
          EXPECT_EQ(Hit(), QString::fromUtf8(step.hit));
          EXPECT_FALSE(reader_->Bookmark().isEmpty());
        } else {
          ++ends;
          EXPECT_EQ(Hit(), QString());
          EXPECT_TRUE(reader_->Bookmark().isEmpty());
        }
        // Compared after hits as well, so a message shown too early is noticed at its own step.
        EXPECT_EQ(EndMessages(), ends);
        break;
      }
      case Act::ClickLast: {
        ClickLast();
        // The click reached the page: the selection the find made is gone.
        EXPECT_TRUE(spravka::test::WaitFor([&] { return view()->page()->selectedText().isEmpty(); }, 20000));
        // Only the selection is gone. The next step still finds Лук2, the hit after the bookmark
        // at Лук1; a search from the clicked лук4 would reach the end instead.
        EXPECT_TRUE(view()->Selection().isEmpty());
        break;
      }
      case Act::OpenOther:
        Open(2);
        EXPECT_TRUE(reader_->Bookmark().isEmpty());
        break;
      case Act::OpenFirst:
        Open(1);
        EXPECT_TRUE(reader_->Bookmark().isEmpty());
        break;
      case Act::FollowLink:
        // The reader clicks the link.
        ASSERT_TRUE(test::WaitForPage(
            form(), [&] { test::ClickInPage(*view(), test::PagePointOf(*view(), QStringLiteral("Дальше"))); }));
        EXPECT_EQ(view()->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
        // A link inside the page has to drop the bookmark just as the contents does; with the old
        // one at Лук2 the search would start past Лук5.
        EXPECT_TRUE(reader_->Bookmark().isEmpty());
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FindInPageSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindInPage, WithoutAPageFindsNothingAndSaysNothing) {
  // Makes sure the form has not opened a page by itself, on which the find could succeed.
  ASSERT_TRUE(view()->LocationURL().isEmpty());
  reader_->Find(QStringLiteral("лук"));
  EXPECT_TRUE(reader_->dialog()->isVisible());
  EXPECT_TRUE(reader_->Bookmark().isEmpty());
  EXPECT_TRUE(view()->Selection().isEmpty());
  EXPECT_TRUE(fixture_->messages.empty());
}

// The failed text counts as a search that ran to the end: one message, no selection, and the
// bookmark at Лук1 is dropped.
TEST_F(FindInPage, ATextTheBookCannotHoldIsNotFound) {
  Open(1);
  reader_->Find(QStringLiteral("лук"));
  ASSERT_EQ(Hit(), QStringLiteral("Лук1"));
  reader_->Find(QStringLiteral("лук\u4E00"));
  EXPECT_EQ(Hit(), QString());
  EXPECT_EQ(EndMessages(), 1);
  EXPECT_TRUE(reader_->Bookmark().isEmpty());
}

// Locate reports only through its result. A hit sets the same bookmark as a find does, so after
// "ЛУК2" the dialog's search goes on to лук3.
TEST_F(FindInPage, LocatingShowsNoMessageAndTheNextFindGoesOnFromTheHit) {
  Open(1);
  PageFinder& finder = reader_->dialog()->Finder();
  EXPECT_EQ(finder.Locate(QStringLiteral("репа")), PageFinder::Result::NotFound);
  EXPECT_TRUE(fixture_->messages.empty());
  EXPECT_EQ(finder.Locate(QStringLiteral("ЛУК2")), PageFinder::Result::Found);  // any case
  EXPECT_EQ(Hit(), QStringLiteral("Лук2 "));
  reader_->Find(QStringLiteral("лук"));
  EXPECT_EQ(Hit(), QStringLiteral("лук3"));
  EXPECT_TRUE(fixture_->messages.empty());
}

// NoPage is a result apart from NotFound, so a caller can stay silent when nothing is open instead
// of telling that the end was reached.
TEST(PageFinder, WithoutADocumentThereIsNoPage) {
  PageView view(test::WebProfile());
  PageFinder finder(view);
  EXPECT_EQ(finder.FindNext(QStringLiteral("лук"), {}), PageFinder::Result::NoPage);
  EXPECT_EQ(finder.Locate(QStringLiteral("лук")), PageFinder::Result::NoPage);
  EXPECT_TRUE(finder.Bookmark().isEmpty());
}

// A bookmark past the end of the text (the page changed under it) leaves
// nothing to find: the find ends, and the next one starts afresh.
TEST(NarrowPastBookmark, ABookmarkThatNoLongerFitsLeavesNothingToFind) {
  const QString page = QStringLiteral("Лук5 и лук6 на грядке.");
  for (const bool upward : {false, true}) {
    TextRange range = TextRange::OverText(page);
    // The text has only 22 characters. A range left whole would still give {0, 3} downward or {7,
    // 10} upward, so the missing hit shows that the range was emptied.
    NarrowPastBookmark(range, TextBookmark{400, 405}, upward);
    EXPECT_FALSE(range.FindText(QStringLiteral("лук"), TextFindOptions{upward, false, false})) << upward;
  }
  TextRange fresh = TextRange::OverText(page);
  ASSERT_TRUE(fresh.FindText(QStringLiteral("лук"), {}));
  EXPECT_EQ(fresh.GetBookmark(), (TextBookmark{0, 3}));
}

// Without a copy of the occurrence, one character stands in for it: the
// next search starts one character after its start (or ends one before its end).
TEST(NarrowPastOccurrence, FallsBackToOneCharacterWithoutACopy) {
  // Two groups at 0 to 3 and 4 to 7; the occurrence is the "аа" at 4 to 6. With a copy, the rest
  // is {6, 7} downward and {0, 4} upward. Without one, the bounds become 4 + 1 = 5 downward and 6
  // - 1 = 5 upward.
  const QString document = QStringLiteral("ааа ааа");
  const TextBookmark occurrence{4, 6};
  struct Row {
    bool upward;
    bool withCopy;
    TextBookmark expected;
  };
  for (const Row row :
       {Row{false, true, {6, 7}}, Row{false, false, {5, 7}}, Row{true, true, {0, 4}}, Row{true, false, {0, 5}}}) {
    TextRange range = TextRange::OverText(document);
    ASSERT_TRUE(range.MoveToBookmark(occurrence));
    const std::optional<TextRange> copy = row.withCopy ? range.Duplicate() : std::nullopt;
    NarrowPastOccurrence(range, copy, row.upward);
    EXPECT_EQ(range.GetBookmark(), row.expected) << "upward " << row.upward << ", copy " << row.withCopy;
  }
  // With the one-character step, overlapping occurrences are found downward.
  TextRange range = TextRange::OverText(document);
  ASSERT_TRUE(range.FindText(QStringLiteral("аа"), {}));
  // The hit was {0, 2}, so the range now starts at 1 and the next hit is {1, 3}. With a copy it
  // would start at 2, and the next "аа" would be {4, 6}.
  NarrowPastOccurrence(range, std::nullopt, false);
  ASSERT_TRUE(range.FindText(QStringLiteral("аа"), {}));
  EXPECT_EQ(range.GetBookmark(), (TextBookmark{1, 3}));
}

}  // namespace
}  // namespace spravka
