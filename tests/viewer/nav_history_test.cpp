/*
 * Drives the history on its own, without a window: a test builds a fresh array and a history over
 * it, pushes entries or steps through them, then compares the returned value, the position, the
 * length and the stored entries. The array belongs to the test, and the history writes into it, so
 * both sides can be read back. The last test is about locations instead: when the address of a
 * page and a path in the book mean the same page.
 */
#include "core/history/nav_history.h"

#include <gtest/gtest.h>

namespace spravka {
namespace {

struct History {
  // Must stay above nav, which is built from it: members are constructed in the order of their
  // declaration. The growth test counts on the starting capacity of 200.
  GrowArray<HistoryEntry> entries{200};
  NavigationHistory nav{entries};
};

TEST(NavHistory, StartsEmptyWithBothWaysClosed) {
  History h;
  // 0 is also the position of a first entry, so the length is what tells an empty history from one
  // with a single entry.
  EXPECT_EQ(h.nav.HistoryPos, 0);
  EXPECT_EQ(h.nav.HistoryLen, 0);
  EXPECT_FALSE(h.nav.Current());
  EXPECT_FALSE(h.nav.CanGoBack());
  EXPECT_FALSE(h.nav.CanGoForward());
  EXPECT_FALSE(h.nav.Back());
  EXPECT_FALSE(h.nav.Forward());
  EXPECT_EQ(h.nav.HistoryPos, 0);
}

TEST(NavHistory, PushBackForwardAndDropForward) {
  History h;
  EXPECT_TRUE(h.nav.Push(5, OriginContents));
  EXPECT_FALSE(h.nav.CanGoBack());
  EXPECT_FALSE(h.nav.CanGoForward());
  EXPECT_TRUE(h.nav.Push(9, OriginContents));
  EXPECT_TRUE(h.nav.CanGoBack());
  EXPECT_FALSE(h.nav.CanGoForward());

  EXPECT_TRUE(h.nav.Back());
  EXPECT_EQ(h.nav.Current()->index, 5);
  EXPECT_FALSE(h.nav.CanGoBack());
  EXPECT_TRUE(h.nav.CanGoForward());
  EXPECT_FALSE(h.nav.Back());  // at the first entry

  EXPECT_TRUE(h.nav.Forward());
  EXPECT_EQ(h.nav.Current()->index, 9);
  EXPECT_FALSE(h.nav.Forward());  // at the last entry
  EXPECT_TRUE(h.nav.Back());

  // The position is 0 and the length 2 here. The push writes 7 at position 1, over the 9, and ends
  // the history there, so the length is still 2 although the content has changed.
  EXPECT_TRUE(h.nav.Push(7, OriginContents));  // drops 9
  EXPECT_EQ(h.nav.HistoryPos, 1);
  EXPECT_EQ(h.nav.HistoryLen, 2);
  EXPECT_EQ(h.entries[0].index, 5);
  EXPECT_EQ(h.entries[1].index, 7);
  EXPECT_FALSE(h.nav.CanGoForward());
}

// A second push is refused when the index is the same and both origins lie on the same side: the
// tree and the search number topics, the crossword numbers words. Topic 12 and word 12 are
// therefore two entries, while topic 3 from the tree and from the search is one.
TEST(NavHistory, SameItemTwiceIsOneEntryPerClassOfOrigin) {
  const struct {
    const char* name;
    HistoryEntry first, second;
    bool secondWritten;
  } cases[] = {
      {"tree then tree", {3, OriginContents}, {3, OriginContents}, false},
      {"tree then search result", {3, OriginContents}, {3, OriginSearch}, false},
      {"search result then tree", {3, OriginSearch}, {3, OriginContents}, false},
      {"topic 12 then crossword word 12", {12, OriginContents}, {12, OriginCross}, true},
      {"crossword word 12 then topic 12", {12, OriginCross}, {12, OriginContents}, true},
      {"crossword twice", {12, OriginCross}, {12, OriginCross}, false},
      {"another topic", {3, OriginContents}, {4, OriginContents}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    History h;
    ASSERT_TRUE(h.nav.Push(c.first.index, c.first.origin));
    EXPECT_EQ(h.nav.Push(c.second.index, c.second.origin), c.secondWritten);
    EXPECT_EQ(h.nav.HistoryLen, c.secondWritten ? 2 : 1);
    // A refused push leaves the stored entry as it was: contents then search still reads contents.
    EXPECT_EQ(h.nav.Current()->origin, c.secondWritten ? c.second.origin : c.first.origin);
  }
}

TEST(NavHistory, TheEntryAtIndex199DoublesTheArrayFirst) {
  History h;
  // Fills positions 0 to 198. The index changes with each push, so none is refused as a repeat;
  // odd positions get the crossword origin.
  for (int k = 0; k < 199; ++k) ASSERT_TRUE(h.nav.Push(k, k % 2 ? OriginCross : OriginContents));
  EXPECT_EQ(h.entries.capacity(), 200);
  EXPECT_EQ(h.nav.HistoryPos, 198);
  // Position 199 would still fit into 200 places, yet the array has to grow before this entry is
  // written, not one push later.
  ASSERT_TRUE(h.nav.Push(199, OriginSearch));
  EXPECT_EQ(h.entries.capacity(), 400);
  EXPECT_EQ(h.nav.HistoryLen, 200);
  // Growing must carry over the earlier entries, both index and origin.
  for (int k = 0; k < 200; ++k) ASSERT_EQ(h.entries[k].index, k);
  EXPECT_EQ(h.entries[197].origin, OriginCross);
  EXPECT_EQ(h.entries[199].origin, OriginSearch);
}

// The table expects a match when the location ends in the path, whatever the case of the letters
// and the direction of the slashes, so a full file address matches a path that starts at \Data.
// Case is ignored for single-byte Cyrillic letters too: 0xD1 equals 0xF1.
TEST(NavHistory, LocationComparison) {
  const struct {
    const char* location;
    const char* path;
    bool differs;
  } cases[] = {
      {"", "\\Data\\Information\\p01.htm", true},
      {"\\Data\\Information\\p01.htm", "\\Data\\Information\\p01.htm", false},
      {"\\data\\information\\P01.HTM", "\\Data\\Information\\p01.htm", false},
      {"file:///C:/Book/Data/Information/p01.htm", "\\Data\\Information\\p01.htm", false},
      {"C:\\Book\\Data\\Information\\p01.htm", "C:\\Book\\Data\\Information\\p01.htm", false},
      {"\\Data\\Information\\p02.htm", "\\Data\\Information\\p01.htm", true},
      {"p01.htm", "\\Data\\Information\\p01.htm", true},  // shorter than the path
      {"\\data\\page\\kot.htm", "\\Data\\Information\\kot.htm", true},
      {"\\Data\\Information\\\xD1\xEB\xEE\xE2\xE0\xF0\xE8\xEA.htm",
       "\\Data\\Information\\\xF1\xEB\xEE\xE2\xE0\xF0\xE8\xEA.htm", false},  // Словарик / словарик
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocationDiffers(c.location, c.path), c.differs) << c.location << " vs " << c.path;
  }
  std::string location = "file:///C:/Book/P1.HTM";
  NormalizeLocation(location);
  // The text is changed in place: capitals become small and each slash a backslash. The three
  // slashes after the scheme stay three.
  EXPECT_EQ(location, "file:\\\\\\c:\\book\\p1.htm");
}

}  // namespace
}  // namespace spravka
