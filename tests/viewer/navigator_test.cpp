/*
 * Runs the navigator on a small book held in memory, with no page view. Scripts of steps are
 * played from a table: a step becomes a navigator call, and the opening it returns tells which
 * path to show, whether to load it and which text to select. The test plays the part of the view
 * by storing the path of an opening that loads in screen, which the navigator asks about through a
 * callback; later steps depend on that value. The history position and length are compared after
 * each step, including those that open nothing.
 */
#include "core/history/navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spravka {
namespace {

// Topics: 0 a folder, 1..3 pages p1..p3. Crossword words: 0 and 1 with
// pages, 2 with an empty page line, 3 with a text but no page line.
struct Book {
  StringList files{"", "p1.htm", "p2.htm", "p3.htm"};
  // The first two lists differ in word 0, кот against Кот. An opening carries the spelling of the
  // second list, so the table shows which one was read. The third list gives k1 to word 0, k2 to
  // word 1 and an empty line to word 2.
  CrossLists cross{ListLines::FromText("кот\r\nкит\r\nкат\r\nкут\r\n"),
                   ListLines::FromText("Кот\r\nкит\r\nкат\r\nкут\r\n"),
                   ListLines::FromText("k1\r\nk2\r\n\r\n"),
                   {},
                   nullptr};
  std::string screen;  // the page the view shows: the last opening that loaded
  // Built last, from the two members above. The callback holds this and reads screen at the moment
  // of the call, so a Book has to stay where it was made; that is why it is passed by reference.
  Navigator navigator{files, cross, [this](std::string_view path) { return path == screen; }};
};

enum class Act { Topic, Cross, Back, Forward };

struct Step {
  Act act;
  int item = 0;
  Origin origin = Origin::Contents;
};

// What a step shows: the path ("" for nothing), whether it loads, the text
// to select, and the history after it.
struct Shown {
  const char* path;
  bool load;
  const char* locate;
  int pos;
  int len;
};

struct NavigatorRow {
  const char* name;
  std::vector<Step> steps;
  std::vector<Shown> shown;  // one per step
};

// Carries out one step. A word without a target returns nothing before the navigator is called, so
// such a step cannot touch the history. Back and Forward ignore the item and the origin.
std::optional<Opening> Take(Book& book, const Step& step) {
  switch (step.act) {
    case Act::Topic:
      return book.navigator.OpenTopic(step.item, step.origin);
    case Act::Cross: {
      const auto target = CrossTargetOf(book.cross, step.item);
      return target ? std::optional(book.navigator.OpenCrossword(step.item, *target)) : std::nullopt;
    }
    case Act::Back:
      return book.navigator.Back();
    case Act::Forward:
      return book.navigator.Forward();
  }
  return std::nullopt;
}

class NavigatorTable : public ::testing::TestWithParam<NavigatorRow> {};

TEST_P(NavigatorTable, ShowsAndRecords) {
  const NavigatorRow& row = GetParam();
  // Steps and results are paired by index, so a shorter list of results would be read past its
  // end.
  ASSERT_EQ(row.steps.size(), row.shown.size());
  Book book;
  for (std::size_t i = 0; i < row.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const auto opening = Take(book, row.steps[i]);
    const Shown& want = row.shown[i];
    // An empty path in the row stands for no opening; its load and locate fields are then not
    // compared.
    EXPECT_EQ(opening.has_value(), *want.path != '\0');
    if (opening) {
      EXPECT_EQ(opening->path, want.path);
      EXPECT_EQ(opening->load, want.load);
      EXPECT_EQ(opening->locate, want.locate);
      // A load counts as finished at once. An opening that loads nothing leaves screen alone, as
      // its page is there already.
      if (opening->load) book.screen = opening->path;
    }
    EXPECT_EQ(book.navigator.History().HistoryPos, want.pos);
    EXPECT_EQ(book.navigator.History().HistoryLen, want.len);
  }
}

// Topic pages and crossword pages lie in different folders, written with different capitals. Paths
// are compared exactly, so the spelling here has to be the one the navigator builds.
constexpr const char* kP1 = "\\Data\\Information\\p1.htm";
constexpr const char* kP2 = "\\Data\\Information\\p2.htm";
constexpr const char* kP3 = "\\Data\\Information\\p3.htm";
constexpr const char* kK1 = "\\data\\page\\k1.htm";
constexpr const char* kK2 = "\\data\\page\\k2.htm";

// Position and length, the last two numbers of a result, need following by hand when a row is
// added. Topics 1 and 2 give 1, 2; Back gives 0, 2; topic 3 then overwrites the second entry and
// gives 1, 2 again, and Forward finds nothing. A word opened twice returns load false the second
// time but still carries its text, so that it can be selected again, and the history stays at one
// entry.
INSTANTIATE_TEST_SUITE_P(
    Openings, NavigatorTable,
    ::testing::Values(
        NavigatorRow{"FolderOrOutOfRangeOpensNothing",
                     {{Act::Topic, 0}, {Act::Topic, -1}, {Act::Topic, 4}, {Act::Back}, {Act::Forward}},
                     {{"", false, "", 0, 0},
                      {"", false, "", 0, 0},
                      {"", false, "", 0, 0},
                      {"", false, "", 0, 0},
                      {"", false, "", 0, 0}}},
        NavigatorRow{"ThePageOnScreenLoadsNothingAndRecordsNothing",
                     {{Act::Topic, 1}, {Act::Topic, 1}, {Act::Topic, 1, Origin::Search}},
                     {{kP1, true, "", 0, 1}, {kP1, false, "", 0, 1}, {kP1, false, "", 0, 1}}},
        NavigatorRow{"BackAndForwardReplayWithoutRecording",
                     {{Act::Topic, 1}, {Act::Topic, 2, Origin::Search}, {Act::Back}, {Act::Forward}, {Act::Forward}},
                     {{kP1, true, "", 0, 1},
                      {kP2, true, "", 1, 2},
                      {kP1, true, "", 0, 2},
                      {kP2, true, "", 1, 2},
                      {"", false, "", 1, 2}}},
        NavigatorRow{"AnOpeningAfterBackDropsTheForwardEntries",
                     {{Act::Topic, 1}, {Act::Topic, 2}, {Act::Back}, {Act::Topic, 3}, {Act::Forward}},
                     {{kP1, true, "", 0, 1},
                      {kP2, true, "", 1, 2},
                      {kP1, true, "", 0, 2},
                      {kP3, true, "", 1, 2},
                      {"", false, "", 1, 2}}},
        NavigatorRow{
            "ACrosswordPageCarriesItsTextAndIsRecordedEvenOnScreen",
            {{Act::Cross, 0}, {Act::Cross, 0}, {Act::Cross, 1}, {Act::Back}},
            {{kK1, true, "Кот", 0, 1}, {kK1, false, "Кот", 0, 1}, {kK2, true, "кит", 1, 2}, {kK1, true, "Кот", 0, 2}}},
        NavigatorRow{
            "TopicAndWordOfOneNumberAreTwoEntries",
            {{Act::Topic, 1}, {Act::Cross, 1}, {Act::Back}, {Act::Forward}},
            {{kP1, true, "", 0, 1}, {kK2, true, "кит", 1, 2}, {kP1, true, "", 0, 2}, {kK2, true, "кит", 1, 2}}},
        NavigatorRow{"AReplayOfThePageOnScreenLoadsNothing",
                     {{Act::Topic, 1}, {Act::Cross, 0}, {Act::Back}, {Act::Topic, 2}, {Act::Back}, {Act::Back}},
                     {{kP1, true, "", 0, 1},
                      {kK1, true, "Кот", 1, 2},
                      {kP1, true, "", 0, 2},
                      {kP2, true, "", 1, 2},
                      {kP1, true, "", 0, 2},
                      {"", false, "", 0, 2}}}),
    [](const ::testing::TestParamInfo<NavigatorRow>& info) { return std::string(info.param.name); });

TEST(Navigator, AnEntryThatNamesNoPageNowReplaysNothingButTheStepIsMade) {
  Book book;
  ASSERT_TRUE(book.navigator.OpenTopic(1, Origin::Contents));
  // Set by hand and not changed afterwards, so p1 counts as the page on screen to the end of the
  // test. The last Back therefore returns an opening without a load.
  book.screen = kP1;
  // Words 2 (an empty page line) and 3 (no page line) name no page in the lists.
  book.navigator.OpenCrossword(2, CrossTarget{"\\data\\page\\gone.htm", "кат"});
  // The target is handed over directly, which lets a word without a page in the lists enter the
  // history. On replay the word is looked up in the lists again, so the path given here is not
  // used.
  book.navigator.OpenCrossword(3, CrossTarget{"\\data\\page\\gone.htm", "кут"});
  ASSERT_TRUE(book.navigator.OpenTopic(2, Origin::Contents));
  // The history holds topic 1, word 2, word 3 and topic 2, with the position at 3. The first Back
  // lands on word 3 at position 2, the second on word 2 at position 1. If the position stayed put
  // when there is nothing to show, the reader could not get past such an entry.
  for (int pos = 2; pos >= 1; --pos) {
    SCOPED_TRACE(pos);
    EXPECT_FALSE(book.navigator.Back());
    EXPECT_EQ(book.navigator.History().HistoryPos, pos);
  }
  const auto first = book.navigator.Back();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->path, kP1);
  EXPECT_FALSE(first->load);
  // Stepping back drops nothing, not even entries that show no page.
  EXPECT_EQ(book.navigator.History().HistoryLen, 4);
}

// Recorded origins are plain numbers, and a number outside the three known ones gives no origin.
// TabOf is asked just when there is one, so the -1 in the last three rows is not compared.
TEST(Navigator, EveryOriginHasItsTab) {
  const struct {
    std::int32_t recorded;
    std::optional<Origin> origin;
    int tab;
  } cases[] = {{OriginContents, Origin::Contents, 0},
               {OriginSearch, Origin::Search, 1},
               {OriginCross, Origin::Crossword, 2},
               {3, std::nullopt, -1},
               {-1, std::nullopt, -1},
               {255, std::nullopt, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recorded);
    EXPECT_EQ(OriginOf(c.recorded), c.origin);
    if (c.origin) {
      EXPECT_EQ(TabOf(*c.origin), c.tab);
    }
  }
}

}  // namespace
}  // namespace spravka
