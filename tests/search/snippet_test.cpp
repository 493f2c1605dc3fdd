/*
 * Checks how a hit in a page becomes a short passage with the hit set apart, and that the hits
 * found are the ones the count counts. MakeSnippet is tried on a given offset and length, then
 * PageSnippets on whole pages in several modes of the query, then FindHits, whose stretches give
 * offsets in the text. The tables are written in UTF-8 and turned into CP1251, where a Russian
 * letter is one byte, so widths and offsets can be counted in letters. A random test holds
 * FindHits against a plain search written out in the test.
 */
#include "core/search/snippet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/book/codepage.h"
#include "core/search/forms_query.h"
#include "core/text/word_forms.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;

// A passage as the reader reads it, the hit in brackets.
std::string Shown(const Snippet& s) { return Cp1251ToUtf8(s.before + "[" + s.hit + "]" + s.after); }

// The start of the n-th (from 0) occurrence of what in text.
std::size_t Nth(const std::string& text, const std::string& what, int n) {
  // npos when there are fewer occurrences. The next look starts one byte on, so overlapping ones
  // count too.
  std::size_t at = text.find(what);
  while (n-- > 0 && at != std::string::npos) at = text.find(what, at + 1);
  return at;
}

// The width covers before, hit and after but not the ellipses. In the one long word, 13 less the 3
// of the hit leaves 5 bytes a side. With width 20 and just 3 bytes before the hit, the other side
// gets the remaining 14, and the cut falls back to the end of a word, after "на".
TEST(Snippet, PassagesAroundAHit) {
  const struct {
    const char* name;
    const char* text;
    const char* hit;
    int nth;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {"cut at word ends on both sides", "Лук, ещё лук и лучок.", "лук", 0, 15, "…ещё [лук] и…"},
      {"the whole text when it fits", "Лук, ещё лук и лучок.", "лук", 0, 90, "Лук, ещё [лук] и лучок."},
      {"a hit at the very start", "лук растёт на грядке у дома", "лук", 0, 14, "[лук] растёт на…"},
      {"a hit at the very end", "на грядке растёт лук", "лук", 0, 14, "…растёт [лук]"},
      {"a short side leaves its room to the other", "Ах лук растёт на грядке у дома", "лук", 0, 20,
       "Ах [лук] растёт на…"},
      {"one long word is cut inside", "ааааааааааааааааааааXлукYбббббббббббббббббббб", "лук", 0, 13,
       "…ааааX[лук]Yбббб…"},
      {"white space and control bytes as single spaces", "Лук\r\n\t  и   лучок\x01да", "Лук", 0, 90,
       "[Лук] и лучок да"},
      {"a hit over a line break shows on one line", "Лук\r\nи лучок", "Лук\r\nи", 0, 90, "[Лук и] лучок"},
      {"a hit longer than the room stays whole", "один два три четыре", "два три", 0, 4, "…[два три]…"},
      {"blanks at the ends are no text to go on", "  \r\n лук \r\n ", "лук", 0, 90, "[лук]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = Cp1251(c.text);
    const std::string hit = Cp1251(c.hit);
    const std::size_t at = Nth(text, hit, c.nth);
    ASSERT_NE(at, std::string::npos);
    const Snippet snippet = MakeSnippet(text, at, hit.size(), c.width);
    EXPECT_EQ(Shown(snippet), c.shown);
    EXPECT_LE(snippet.end, text.size());
    EXPECT_GE(snippet.end, at + hit.size());
  }
}

TEST(Snippet, AHitPastTheTextGivesAnEmptyPassage) {
  const std::string text = Cp1251("лук");
  const Snippet past = MakeSnippet(text, 4, 3);
  EXPECT_TRUE(past.before.empty() && past.hit.empty() && past.after.empty());
  const Snippet cut = MakeSnippet(text, 1, 100);  // a length past the end is held to the text
  EXPECT_EQ(Shown(cut), "л[ук]");
  EXPECT_EQ(Shown(MakeSnippet({}, 0, 0)), "[]");
}

// The passages of a page in every mode of the search: the hit of each is one
// the count counts.
TEST(Snippet, PageSnippetsFollowTheCountsRules) {
  const std::string page =
      Cp1251("Лук растёт. Потом лук цветёт. ЛУКОВИЦА большая и круглая. Зелёный лук-батун. Ещё раз лук.");
  const struct {
    const char* name;
    const char* query;
    bool wholeWord;
    bool matchCase;
    std::vector<const char*> shown;
  } cases[] = {
      // A hit inside the passage before it gets no passage of its own.
      {"part of a word, any case",
       "лук",
       false,
       false,
       {"[Лук] растёт. Потом лук цветёт.…", "…лук цветёт. [ЛУК]ОВИЦА большая…", "…Зелёный [лук]-батун. Ещё…"}},
      {"whole words",
       "лук",
       true,
       false,
       {"[Лук] растёт. Потом лук цветёт.…", "…Зелёный [лук]-батун. Ещё…", "…лук-батун. Ещё раз [лук]."}},
      {"match case", "ЛУК", false, true, {"…лук цветёт. [ЛУК]ОВИЦА большая…"}},
      {"whole word and match case",
       "лук",
       true,
       true,
       {"…Потом [лук] цветёт.…", "…Зелёный [лук]-батун. Ещё…", "…лук-батун. Ещё раз [лук]."}},
      {"a phrase over the page's delimiters", "растёт потом", false, false, {"Лук [растёт. Потом] лук цветёт.…"}},
      {"nothing for a query of delimiters only", ", -", false, false, {}},
      {"nothing where there is no hit", "репа", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedQuery query(Cp1251(c.query), CountOptions{c.wholeWord, c.matchCase});
    // At most 3 passages of up to 30 bytes. With the first query the second "лук" already shows in
    // the first passage, and the limit is reached before the last one; with whole words ЛУКОВИЦА
    // drops out and the last gets its place.
    const std::vector<Snippet> snippets = PageSnippets(page, query, 3, 30);
    std::vector<std::string> shown;
    for (const Snippet& s : snippets) shown.push_back(Shown(s));
    EXPECT_EQ(shown, std::vector<std::string>(c.shown.begin(), c.shown.end()));
    // Each hit is where the count finds one, in order.
    const std::vector<TextStretch> hits = FindHits(page, query, 100);
    for (const Snippet& s : snippets) {
      bool counted = false;
      for (const TextStretch& h : hits) counted = counted || page.substr(h.start, h.length) == s.hit;
      EXPECT_TRUE(counted) << Cp1251ToUtf8(s.hit);
    }
  }
}

// In the word-forms mode the passages are around the forms the count finds.
TEST(Snippet, PageSnippetsInTheFormsMode) {
  // One lexeme and two rules give кнопка, кнопок and кнопки. кнопочка is not among them, so it
  // gets no passage.
  const auto forms =
      WordForms::FromText("SET UTF-8\nSFX I Y 2\nSFX I   ка   ок   [^ьй]ка\nSFX I   а    и    ка\n", "1\nкнопка/I\n");
  ASSERT_TRUE(forms);
  const std::string page = Cp1251("Две кнопки. Нет кнопок, кнопочка мала. Кнопка одна.");
  const PreparedQuery query(FormsQuery::Make(Cp1251("кнопка"), *forms));
  std::vector<std::string> shown;
  for (const Snippet& s : PageSnippets(page, query, 3, 20)) shown.push_back(Shown(s));
  EXPECT_EQ(shown, (std::vector<std::string>{"Две [кнопки]. Нет…", "…Нет [кнопок],…", "…мала. [Кнопка] одна."}));
  EXPECT_EQ(FindHits(page, query, 100).size(), static_cast<std::size_t>(query.forms()->Count(page)));
}

// A hit's length is counted in the page's bytes, where a run of delimiters stands for one space of
// the query. "лук лук" is 7 bytes long but covers 10 from offset 1, as the bracket, comma,
// carriage return and line feed take 4. An offset to start from skips the hits before it: from 5,
// the one at 1 is gone.
TEST(Snippet, FindHitsGivesStretchesOfTheStrippedText) {
  const std::string page = Cp1251("(Лук),\r\nлук лук");
  const struct {
    const char* query;
    bool wholeWord;
    std::size_t from;
    std::vector<TextStretch> hits;
  } cases[] = {
      {"лук", true, 0, {{1, 3}, {8, 3}, {12, 3}}},
      {"лук лук", false, 0, {{1, 10}}},  // past the first: the two after it overlap it
      {"лук", false, 5, {{8, 3}, {12, 3}}},
      {"лук", false, 100, {}},
      {"ук л", false, 0, {{2, 7}, {9, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(FindHits(page, PreparedQuery(Cp1251(c.query), CountOptions{c.wholeWord, false}), 10, c.from), c.hits);
  }
  EXPECT_EQ(FindHits(page, PreparedQuery(Cp1251("лук"), {}), 2).size(), 2u);
}

// The hits found in the stripped text are those of the collapsed text the
// count looks in, one after the other: held against a plain search of the
// collapsed text on many small random pages and queries.
TEST(Snippet, FindHitsMatchesAPlainSearchOfTheCollapsedText) {
  const std::string letters = Cp1251("аАбБ") + " ,.-()\r\n\t";
  // The fixed seed gives the same pages on each run; the unsigned arithmetic wraps round by
  // definition.
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  auto randomText = [&](std::size_t maxLength) {
    std::string text;
    const std::size_t length = next() % maxLength;
    for (std::size_t i = 0; i < length; ++i) text += letters[next() % letters.size()];
    return text;
  };
  int compared = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::string page = randomText(40);
    const std::string typed = randomText(5);
    for (const bool wholeWord : {false, true}) {
      for (const bool matchCase : {false, true}) {
        const PreparedQuery query(typed, CountOptions{wholeWord, matchCase});
        if (!query.matchable()) {
          EXPECT_TRUE(FindHits(page, query, 1000).empty());
          continue;
        }
        // Brought to the form the count compares: collapsing returns the new length, so the string
        // is cut to it, and case is folded unless it matters.
        std::string collapsed = page;
        collapsed.resize(CollapseDelimitersInPlace(collapsed.data(), collapsed.size()));
        if (!matchCase) FoldCaseInPlace(collapsed);
        const std::string_view needle = query.bytes();
        std::size_t expected = 0;
        // Counts from left to right without overlaps: "аба" is in "абабаба" twice, at 0 and 4. A
        // candidate that is not a whole word moves the search on by one byte alone, since a good
        // hit may start inside it.
        for (std::size_t at = 0; (at = collapsed.find(needle, at)) != std::string::npos;) {
          const std::size_t end = at + needle.size();
          const bool whole =
              (at == 0 || collapsed[at - 1] == ' ') && (end == collapsed.size() || collapsed[end] == ' ');
          if (wholeWord && !whole) {
            ++at;
            continue;
          }
          ++expected;
          at = end;
        }
        const std::vector<TextStretch> hits = FindHits(page, query, 1000);
        ASSERT_EQ(hits.size(), expected) << "page \"" << Cp1251ToUtf8(page) << "\" query \"" << Cp1251ToUtf8(typed)
                                         << "\" word " << wholeWord << " case " << matchCase;
        ++compared;
      }
    }
  }
  // Guards against a run that skips nearly all of its 16000 combinations and proves nothing.
  EXPECT_GT(compared, 1000);
}

// No word ends within reach on either side of the hit, so both sides are cut inside a word. In
// CP1251 the ellipsis is the single byte 0x85, which is why the limit grows by 2.
TEST(Snippet, APageOfOneLongLine) {
  std::string page(200000, 'x');
  page += Cp1251(" лук ");
  page += std::string(200000, 'y');
  const std::vector<Snippet> snippets = PageSnippets(page, PreparedQuery(Cp1251("лук"), {}));
  ASSERT_EQ(snippets.size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(snippets[0].hit), "лук");
  EXPECT_LE(snippets[0].Joined().size(), kSnippetWidth + 2);  // and an ellipsis each side
  EXPECT_EQ(snippets[0].before.front(), '\x85');
  EXPECT_EQ(snippets[0].after.back(), '\x85');
}

}  // namespace
}  // namespace spravka
