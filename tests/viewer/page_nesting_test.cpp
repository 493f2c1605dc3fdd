/*
 * Checks LimitNesting, which returns no value for HTML that may stay as it is, and otherwise a
 * copy in which tags nested too deeply get an "x-" name and overlong lists are split. Limits of
 * two or three let the cases be counted by eye; the default limits are then tried on long repeated
 * input and on the pages of a sample book.
 */
#include "viewer/page_nesting.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/book_dir.h"

namespace spravka {
namespace {

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(PageNesting, DropsTheLevelsBeyondTheLimits) {
  // The first to go over are the third table, the fourth div and the third inline tag. listItems
  // is no depth: it counts the items of one list.
  const NestingLimits small{.tables = 2, .blocks = 3, .inlines = 2, .listItems = 2};
  // With four nested divs, the fourth and its end tag both become x-div, keeping attributes and
  // letter case. Five ol items are split 2, 2 and 1, and the new lists start at 3 and 5 so the
  // numbering runs on; a split ul needs no start. An inner list has its own count.
  const struct {
    std::string html;
    const char* expected;  // nullptr: unchanged
  } cases[] = {
      {"<div><div><div>x</div></div></div>", nullptr},
      {"<div><div><div><div>x</div></div></div></div>", "<div><div><div><x-div>x</x-div></div></div></div>"},
      {"<DIV class=a><Div><div><div id='b'>x</DIV></div></div></div>y",
       "<DIV class=a><Div><div><x-div id='b'>x</x-DIV></div></div></div>y"},
      {"<table><tr><td><table><tr><td><table><tr><td>x</table></table></table>",
       "<table><tr><td><table><tr><td><x-table><tr><td>x</x-table></table></table>"},
      {"<b><i><u>x</u></i></b>", "<b><i><x-u>x</x-u></i></b>"},
      {"<font><font><font>x", "<font><font><x-font>x"},  // never closed
      {"< b>< i>< u>", "< b>< i>< x-u>"},                // blanks after '<' still make a tag
      {"<b><i><<u>u>", nullptr},                          // "<<u>" is one tag of no name
      {"<div><div><\"div\"><t&#105;ble>", "<div><div><\"div\"><x-t&#105;ble>"},  // names of no known spelling
      {"<&><&><&><&><X-&>", "<&><&><&><x-&><X-&>"},
      {"<div><table><div><'><ul>'>", "<div><table><div><'x-><ul>'>"},  // the quotes hold the '>' as they did
      {"<div><!-- <div><div><div> --></div>", nullptr},
      {"<div><!doctype <div>><div><div>", nullptr},  // a declaration runs to its first ">"
      {"<ol><li>a<li>b<li>c<li>d<li>e</ol>", "<ol><li>a<li>b</ol><ol start=3><li>c<li>d</ol><ol start=5><li>e</ol>"},
      {"<ul><li>a<ul><li>b<li>c</ul><li>d<li>e</ul>", "<ul><li>a<ul><li>b<li>c</ul><li>d</ul><ul><li>e</ul>"},
      {"<li>a<li>b<li>c", nullptr},  // items outside a list
      {"<br/><br/><br/><div/><div/><div/><div/>", nullptr},
      {"a < b > c <<div>> <div", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto limited = LimitNesting(c.html, small);
    if (!c.expected) {
      // Unchanged input must give no value at all; an equal copy would fail.
      EXPECT_FALSE(limited.has_value()) << c.html << " -> " << limited.value_or("");
    } else {
      ASSERT_TRUE(limited.has_value()) << c.html;
      EXPECT_EQ(*limited, c.expected) << c.html;
    }
  }
}

TEST(PageNesting, BoundsWhatABrokenPageCanAsk) {
  const auto tables = LimitNesting(Repeat("<table><tr><td>", 30));
  ASSERT_TRUE(tables.has_value());
  std::size_t kept = 0;
  // Renamed tags are not counted, because "<x-table" does not contain "<table".
  for (std::size_t at = tables->find("<table"); at != std::string::npos; at = tables->find("<table", at + 1)) ++kept;
  EXPECT_EQ(kept, static_cast<std::size_t>(NestingLimits{}.tables));
  // Of 30 tables the outer 8 stay and 22 are renamed; their rows and cells are left alone.
  EXPECT_EQ(*tables, Repeat("<table><tr><td>", 8) + Repeat("<x-table><tr><td>", 22));

  const auto items = LimitNesting("<ul>" + Repeat("<li>x", 1200) + "</ul>");
  ASSERT_TRUE(items.has_value());
  // 1200 items make lists of 500, 500 and 200.
  EXPECT_EQ(*items, "<ul>" + Repeat("<li>x", 500) + "</ul><ul>" + Repeat("<li>x", 500) + "</ul><ul>" +
                        Repeat("<li>x", 200) + "</ul>");
  // The result is within the limits, so a second pass finds nothing to do.
  EXPECT_FALSE(LimitNesting(*items).has_value());
}

// Ordinary pages go through as they are.
TEST(PageNesting, TheSampleBookIsUnchanged) {
  int pages = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SPRAVKA_SAMPLE_BOOK)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".htm" && extension != ".HTM") continue;
    const auto bytes = ReadWholeFile(entry.path());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(LimitNesting(*bytes).has_value()) << entry.path();
    ++pages;
  }
  // Without this, a folder with no pages would pass without a single check.
  EXPECT_GT(pages, 10);
}

}  // namespace
}  // namespace spravka
