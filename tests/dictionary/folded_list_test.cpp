// The searches over lists as loaded (folded as they compare) against the plain reading:
// each word folded and matched on its own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/book/grow_array.h"
#include "core/book/list_file.h"
#include "core/crossword/cross_search.h"
#include "core/dictionary/dictionary_search.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;
using Hits = std::vector<std::int32_t>;

Hits Of(const GrowList<std::int32_t>& hits) { return Hits(hits.begin(), hits.end()); }

// Lengths run from 0 to maxLength inclusive, so empty lines and empty queries occur. The alphabet
// must not be empty, because size() - 1 would wrap around.
std::string RandomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength) {
  std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
  for (char& c : text) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
  return text;
}

TEST(FoldedList, OffsetsLocateTheEntriesOfTheFileText) {
  // One entry for each kind of line end, an empty line, and a last line without a break. In the
  // one-byte encoding the entries start at 0, 5, 9, 10 and 15, with lengths 3, 3, 0, 4 and 2.
  const std::string text = Cp1251("Кот\r\nкит\n\nКрот\rЁж");
  const FoldedList list = FoldedList::FromListText(text);
  const StringList lines = SplitListLines(text);
  ASSERT_EQ(list.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(text.substr(list.StartOf(i), list.LengthOf(i)), lines[i]) << i;
    EXPECT_EQ(list.Entry(i), lines[i]) << i;  // as read: the searches fold as they compare
  }
  // The list's own bytes and offsets, not a copy of them.
  const ListLines source = ListLines::FromText(text);
  const FoldedList shared(source);
  EXPECT_EQ(shared.text().data(), source.text().data());
  EXPECT_EQ(shared.lines().starts().data(), source.starts().data());
  // A list built from separate entries need not have the offsets of the file text, so only the
  // entries are compared.
  const FoldedList entries(ListLines::FromEntries(lines));
  ASSERT_EQ(entries.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(entries.Entry(i), lines[i]) << i;
}

// Random lists with every line end, random queries and patterns: the scan of
// the folded buffer finds what matching word by word finds.
TEST(FoldedList, SearchesFindWhatWordByWordMatchingFinds) {
  // Few characters and short words make matches frequent. Letters come in both cases so that
  // folding matters, and Ё and ё lie outside the continuous range of the other Cyrillic letters in
  // this code page.
  const std::string alphabet = Cp1251("аАбБёЁкКxX+ ");
  const std::string ends[] = {"\r\n", "\n", "\r"};
  // The fixed seed repeats the same sequence on each run, so the round number in a failure message
  // is enough to find the case again.
  std::mt19937 random(2024);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int lines = std::uniform_int_distribution<int>(0, 200)(random);
    // The ends are used in a fixed cycle, in which \r is followed by a line ending in \r\n. An \n
    // never comes straight after a lone \r, so an empty line cannot merge two breaks into one.
    for (int i = 0; i < lines; ++i) text += RandomText(random, alphabet, 6) + ends[i % 3];
    if (round % 2) text += RandomText(random, alphabet, 6);  // a last line without a break
    const StringList words = SplitListLines(text);
    const FoldedList fromText = FoldedList::FromListText(text);
    const FoldedList fromEntries(ListLines::FromEntries(words));
    for (int q = 0; q < 10; ++q) {
      std::string query = RandomText(random, alphabet, 3);
      // The scan runs over one buffer that contains the line breaks, so a query with a break could
      // wrongly match across two lines. Matching word by word never finds it.
      if (q == 9) query += "\n";  // no line holds a break
      const std::string folded = FoldCase(query);
      for (const bool onlyAtStart : {true, false}) {
        // The reference result: each word is tested alone, in list order, so the hits below must
        // also come in ascending order.
        Hits expected;
        for (std::size_t i = 0; i < words.size(); ++i) {
          if (HeadwordMatches(words[i], folded, onlyAtStart)) expected.push_back(static_cast<std::int32_t>(i));
        }
        // The list cut from file text and the one built from entries must give the same hits.
        for (const FoldedList* list : {&fromText, &fromEntries}) {
          GrowList<std::int32_t> hits(4);
          MatchHeadwords(*list, folded, onlyAtStart, hits);
          ASSERT_EQ(Of(hits), expected) << "round " << round << " query '" << Cp1251ToUtf8(query) << "' start "
                                        << onlyAtStart;
        }
        // This search takes the raw text without a prepared list and hands over each hit with its
        // number and line. Both are checked, since a wrong line count could still come with the
        // right text.
        Hits inText;
        MatchHeadwordsInText(text, folded, onlyAtStart, [&](std::int32_t i, std::string_view line) {
          EXPECT_EQ(line, words[static_cast<std::size_t>(i)]);
          inText.push_back(i);
        });
        ASSERT_EQ(inText, expected) << "round " << round << " query '" << Cp1251ToUtf8(query) << "' start "
                                    << onlyAtStart << " in the text";
      }
      // The pattern is built from the query as typed, while the headword searches above are given
      // it already folded.
      const CrossPattern pattern(query);
      Hits expected;
      for (std::size_t i = 0; i < words.size(); ++i) {
        if (pattern.Matches(words[i])) expected.push_back(static_cast<std::int32_t>(i));
      }
      for (const FoldedList* list : {&fromText, &fromEntries}) {
        GrowList<std::int32_t> hits(4);
        MatchCrossWords(*list, pattern, hits);
        ASSERT_EQ(Of(hits), expected) << "round " << round << " pattern '" << Cp1251ToUtf8(query) << "'";
      }
      // As with the headwords, the scan of the raw text must number the lines as SplitListLines
      // does, empty ones included.
      Hits inText;
      MatchCrossWordsInText(text, pattern, [&](std::int32_t i, std::string_view line) {
        EXPECT_EQ(line, words[static_cast<std::size_t>(i)]);
        inText.push_back(i);
      });
      ASSERT_EQ(inText, expected) << "round " << round << " pattern '" << Cp1251ToUtf8(query) << "' in the text";
    }
  }
}

}  // namespace
}  // namespace spravka
