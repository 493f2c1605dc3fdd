/*
 * Tables of small texts pin down how list files are split into lines, how ini values are looked up
 * and which strings count as blank.
 */
#include <gtest/gtest.h>

#include "core/book/ini_file.h"
#include "core/book/is_non_blank.h"
#include "core/book/list_file.h"

namespace spravka {
namespace {

using Lines = std::vector<std::string>;

// CR LF, a lone LF and a lone CR each end a line, and an ending at the very end adds no empty
// line. In "a\r\r\nb" the first CR ends "a" and the CR LF after it ends an empty line.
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
  for (const auto& c : cases) EXPECT_EQ(SplitListLines(c.text), c.lines) << c.text;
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

// Control characters outside the usual white space, NUL included, count as content.
TEST(IsNonBlank, Table) {
  const struct {
    std::string text;
    bool nonBlank;
  } cases[] = {
      {"", false},
      {" ", false},
      {" \t\r\n ", false},
      {"\x0B\x0C", false},
      {"  \xC0  ", true},   // a Cyrillic letter
      {" \xA0 ", true},     // no-break space
      {"x", true},
      {std::string("\0", 1), true},
      {"\x08", true},
      {"\x0E", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNonBlank(c.text), c.nonBlank) << '"' << c.text << '"';
}

}  // namespace
}  // namespace spravka
