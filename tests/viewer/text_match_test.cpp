#include "core/text/text_match.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/book/codepage.h"

namespace spravka {
namespace {

// Rules built from the book's own 1251 tables, plus one supplementary-plane
// letter, so that the matching is checked apart from any Unicode library.
char16_t Fold(char16_t c) {
  const auto byte = UnicodeToCp1251(c);
  return byte ? Cp1251ToUnicode(FoldCase1251(*byte)) : c;
}
bool IsWord(char32_t c) {
  if (c >= 0x10000) return c == 0x1D400;  // MATHEMATICAL BOLD CAPITAL A
  const auto byte = UnicodeToCp1251(c);
  return byte && IsLetterOrDigit1251(*byte);
}
const TextMatchRules kRules{&Fold, &IsWord};

struct Case {
  const char16_t* text;
  const char16_t* needle;
  std::size_t from;
  std::size_t to;  // npos: the end of the text
  TextFindOptions options;
  std::optional<std::size_t> expected;
};

constexpr auto npos = std::u16string_view::npos;
constexpr TextFindOptions kDown{};
constexpr TextFindOptions kUp{.backward = true};
constexpr TextFindOptions kWord{.wholeWord = true};
constexpr TextFindOptions kUpWord{.backward = true, .wholeWord = true};
constexpr TextFindOptions kCase{.matchCase = true};
constexpr TextFindOptions kWordCase{.wholeWord = true, .matchCase = true};

class FindInTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(FindInTextTable, FindsWhereExpected) {
  const Case& c = GetParam();
  const std::u16string_view text(c.text);
  const std::size_t to = c.to == npos ? text.size() : c.to;
  EXPECT_EQ(FindInText(text, c.needle, c.from, to, c.options, kRules), c.expected)
      << "needle at " << c.from << ".." << to;
}

INSTANTIATE_TEST_SUITE_P(
    Matching, FindInTextTable,
    ::testing::Values(
        // Forward, backward, inside a stretch.
        Case{u"сад и сад", u"сад", 0, npos, kDown, 0}, Case{u"сад и сад", u"сад", 1, npos, kDown, 6},
        Case{u"сад и сад", u"сад", 0, npos, kUp, 6}, Case{u"сад и сад", u"сад", 0, 8, kUp, 0},
        Case{u"сад и сад", u"сад", 0, 2, kDown, std::nullopt},  // the stretch is shorter than the text
        Case{u"сад и сад", u"сад", 7, 9, kDown, std::nullopt},  // only part of it inside the stretch
        Case{u"сад", u"", 0, npos, kDown, std::nullopt}, Case{u"", u"сад", 0, npos, kDown, std::nullopt},
        Case{u"сад", u"сад", 2, 1, kDown, std::nullopt},  // an empty stretch
        // Overlapping occurrences.
        Case{u"ааа", u"аа", 0, npos, kDown, 0}, Case{u"ааа", u"аа", 1, npos, kDown, 1},
        Case{u"ааа", u"аа", 0, npos, kUp, 1},
        // Case folding of Cyrillic, Ё and Latin.
        Case{u"Ёлка", u"ёлка", 0, npos, kDown, 0}, Case{u"ЁЛКА", u"ёлка", 0, npos, kDown, 0},
        Case{u"елка", u"ёлка", 0, npos, kDown, std::nullopt},  // е and ё are different letters
        Case{u"Ёлка ёлка", u"ёлка", 0, npos, kCase, 5}, Case{u"TREE tree", u"tree", 0, npos, kCase, 5},
        Case{u"TREE tree", u"Tree", 0, npos, kDown, 0}, Case{u"Її Ґґ", u"її ґґ", 0, npos, kDown, 0},
        // Whole words: letters and digits of any script are word characters.
        Case{u"ёлками ёлка", u"ёлка", 0, npos, kWord, 7}, Case{u"ёлка2 ёлка", u"ёлка", 0, npos, kWord, 6},
        Case{u"xёлка ёлка", u"ёлка", 0, npos, kWord, 6}, Case{u"(ёлка)", u"ёлка", 0, npos, kWord, 1},
        Case{u"ёлка\u00A0ёлка", u"ёлка", 0, npos, kUpWord, 5},  // the no-break space separates
        Case{u"ёлка\u2029ёлка", u"ёлка", 1, npos, kWord, 5}, Case{u"ёлка,ёлка", u"ёлка", 0, npos, kUpWord, 5},
        Case{u"\U0001D400ёлка ёлка", u"ёлка", 0, npos, kWord, 7},  // a letter outside the BMP before it
        Case{u"ёлка\U0001D400 ёлка", u"ёлка", 0, npos, kWord, 7},  // and after it
        Case{u"\U0001D49Cёлка", u"ёлка", 0, npos, kWord, 2},       // a symbol outside the BMP separates
        // The characters around the stretch count for whole words.
        Case{u"сады", u"сад", 0, 3, kWord, std::nullopt}, Case{u"осад", u"сад", 1, npos, kWord, std::nullopt},
        Case{u"Ёлка ёлка", u"ёлка", 0, npos, kWordCase, 5},
        // A space of the needle matches a line or paragraph break, never a no-break space.
        Case{u"красный\u2028сад", u"красный сад", 0, npos, kDown, 0},
        Case{u"красный\u2029сад", u"красный сад", 0, npos, kWord, 0},
        Case{u"красный\u00A0сад", u"красный сад", 0, npos, kDown, std::nullopt},
        Case{u"красный\u00A0сад", u"красный\u00A0сад", 0, npos, kDown, 0},
        // A needle with a space or punctuation is a whole word by its outer neighbours.
        Case{u"ба а а", u"а а", 0, npos, kWord, 3}, Case{u"ба а а", u"а а", 0, npos, kDown, 1},
        Case{u"сад, огород", u"сад, огород", 0, npos, kWord, 0}),
    [](const ::testing::TestParamInfo<Case>& info) {
      const TextFindOptions& o = info.param.options;
      return "Case" + std::to_string(info.index) + (o.backward ? "_Up" : "_Down") + (o.wholeWord ? "_Word" : "") +
             (o.matchCase ? "_MatchCase" : "");
    });

TEST(TextBreaks, AreLineParagraphAndFrameBreaksButNotTheNoBreakSpace) {
  for (const char16_t c : {u'\t', u'\n', u'\r', u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'}) {
    EXPECT_TRUE(IsTextBreak(c)) << static_cast<int>(c);
  }
  for (const char16_t c : {u' ', u'\u00A0', u'а', u'.', u'\uFFFC'}) EXPECT_FALSE(IsTextBreak(c)) << static_cast<int>(c);
}

TEST(TextBookmarks, StartEmptyAndClear) {
  TextBookmark bookmark;
  EXPECT_TRUE(bookmark.isEmpty());
  bookmark = {3, 7};
  EXPECT_FALSE(bookmark.isEmpty());
  bookmark.clear();
  EXPECT_TRUE(bookmark.isEmpty());
  EXPECT_EQ(bookmark, TextBookmark{});
}

}  // namespace
}  // namespace spravka
