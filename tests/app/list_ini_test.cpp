#include <gtest/gtest.h>

#include "core/book/ini_file.h"
#include "core/book/is_non_blank.h"
#include "core/book/list_file.h"

namespace spravka {
namespace {

using Lines = std::vector<std::string>;

TEST(ListFile, LineRules) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\n\nb\n", {"a", "", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {" x \t\r\n", {" x \t"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitListLines(c.text), c.lines) << c.text;
    // The one-buffer storage: the same entries, each at its place in the file's bytes.
    const std::string text = c.text;
    for (const auto index : {ListLines::Index::EveryEntry, ListLines::Index::Sparse}) {
      const ListLines list = ListLines::FromText(text, index);
      EXPECT_EQ(Lines(list.begin(), list.end()), c.lines) << c.text;
      for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(text.substr(list.StartOf(i), list.LengthOf(i)), c.lines[i]) << c.text << ' ' << i;
        EXPECT_EQ(list.EntryAt(list.StartOf(i)), i) << c.text << ' ' << i;
      }
      EXPECT_EQ(list.AtOrEmpty(-1), "");
      EXPECT_EQ(list.AtOrEmpty(static_cast<std::int64_t>(list.size())), "");
      EXPECT_EQ(ListLines::FromEntries(c.lines), list) << c.text;
    }
  }
}

// A sparse list keeps one offset in kSparseStep and finds every entry between
// them, over every line break and at the list's end.
TEST(ListFile, SparseIndexFindsEveryEntry) {
  std::string text;
  Lines lines;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int i = 0; i < 100; ++i) {
    lines.push_back(std::string(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26)));
    text += lines.back() + ends[i % 3];
  }
  text += "last";  // no break after it
  lines.push_back("last");
  const ListLines sparse = ListLines::FromText(text, ListLines::Index::Sparse);
  const ListLines every = ListLines::FromText(text);
  ASSERT_EQ(sparse.size(), lines.size());
  EXPECT_EQ(sparse.starts().size(), (lines.size() + ListLines::kSparseStep - 1) / ListLines::kSparseStep);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(sparse[i], lines[i]) << i;
    EXPECT_EQ(sparse.StartOf(i), every.StartOf(i)) << i;
    EXPECT_EQ(sparse.EntryAt(sparse.StartOf(i) + sparse.LengthOf(i)), i) << i;
  }
  EXPECT_EQ(sparse.Folded()[100], "last");
}

// Lines far longer than any scan step, and a long run of empty lines.
TEST(ListFile, HugeLinesAndManyEmptyOnes) {
  const std::string huge(300000, 'x');
  const std::string text = huge + "\r\n" + std::string(100000, '\n') + huge + "y";
  const ListLines list = ListLines::FromText(text);
  ASSERT_EQ(list.size(), 100002u);
  EXPECT_EQ(list[0], huge);
  EXPECT_EQ(list[1], "");
  EXPECT_EQ(list[100000], "");
  EXPECT_EQ(list[100001], huge + "y");
  EXPECT_EQ(list.EntryAt(text.size() - 1), 100001u);
  EXPECT_EQ(list.EntryAt(1000), 0u);
  // Offsets are four bytes an entry: the list holds about its bytes, no more.
  EXPECT_LE(list.HeldBytes(), text.size() + list.size() * 4 * 5 / 4 + 1024);
}

// Entries added one by one end with a line feed; one after a last line
// without a break gets its own line; copies share the bytes and the offsets
// but not the changes made afterwards, by either side.
TEST(ListFile, EntriesAddedAndFolded) {
  ListLines list = ListLines::FromText("\xCA\xEE\xF2\r\nb");  // "Кот"
  ListLines copy = list;
  EXPECT_EQ(copy.text().data(), list.text().data());
  EXPECT_EQ(copy.starts().data(), list.starts().data());
  ListLines grown = copy;
  grown.push_back("d");
  EXPECT_EQ(grown, (ListLines{"\xCA\xEE\xF2", "b", "d"}));
  EXPECT_EQ(copy.text(), "\xCA\xEE\xF2\r\nb");
  EXPECT_EQ(list.size(), 2u);
  list.push_back("c");
  list.push_back("");
  EXPECT_EQ(list, (ListLines{"\xCA\xEE\xF2", "b", "c", ""}));
  EXPECT_EQ(list.text(), "\xCA\xEE\xF2\r\nb\nc\n\n");
  EXPECT_EQ(copy, (ListLines{"\xCA\xEE\xF2", "b"}));
  const ListLines folded = list.Folded();
  EXPECT_EQ(folded, (ListLines{"\xEA\xEE\xF2", "b", "c", ""}));  // "кот"
  EXPECT_EQ(folded.starts().data(), list.starts().data());
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.EntryAt(5), 0u);
  EXPECT_EQ(folded.size(), 4u);
}

// Names ignore case, the first of two equal keys wins, and a missing key reads the same as an
// empty one.
TEST(IniFile, ReadsValuesLikeTheBookExpects) {
  const IniFile ini = IniFile::Parse(
      "; comment\r\n[Other]\r\nvalue=no\r\n[Information]\r\n  Value = Книга о саде  \r\nid=\"X-1\"\r\n"
      "value=second\r\nbroken line\r\n[Empty]\r\nkey=\r\n");
  EXPECT_EQ(ini.Value("Information", "value"), "Книга о саде");
  EXPECT_EQ(ini.Value("information", "VALUE"), "Книга о саде");
  EXPECT_EQ(ini.Value("Information", "id"), "X-1");
  EXPECT_EQ(ini.Value("Other", "value"), "no");
  EXPECT_EQ(ini.Value("Empty", "key"), "");
  EXPECT_EQ(ini.Value("Information", "missing"), "");
  EXPECT_EQ(ini.Value("Missing", "value"), "");
  // A key above any section header belongs to the section with the empty name.
  EXPECT_EQ(IniFile::Parse("value=x\n").Value("", "value"), "x");
  EXPECT_EQ(IniFile::Parse("").Value("Information", "value"), "");
}

TEST(IsNonBlank, Table) {
  const struct {
    std::string text;
    bool nonBlank;
  } cases[] = {
      {"", false},         {" ", false},
      {" \t\r\n ", false}, {"\x0B\x0C", false},
      {"  \xC0  ", true},  // a Cyrillic letter
      {" \xA0 ", true},    // no-break space
      {"x", true},         {std::string("\0", 1), true},
      {"\x08", true},      {"\x0E", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNonBlank(c.text), c.nonBlank) << '"' << c.text << '"';
}

}  // namespace
}  // namespace spravka
