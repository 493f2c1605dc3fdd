/*
 * Feeds contents lines to ParseContents and checks the titles, files, kinds, depths, tree links
 * and reports that come back. The lists in the result run in parallel with the input, so an empty
 * line keeps its place and a line number serves as the index everywhere. Single lines are tested
 * first, then tree shapes, size, the wording of reports and loading from a book. Tests with
 * Cyrillic text write it in UTF-8 and convert it with Cp1251 before comparing.
 */
#include "core/contents/contents_parser.h"

#include <gtest/gtest.h>

#include "support/temp_book.h"

namespace spravka {
namespace {

using Kind = ContentsLine::Kind;
using Code = ContentsReport::Code;
using test::Cp1251;

struct Report {
  Code code;
  std::string text;  // UTF-8
};

struct LineCase {
  const char* name;
  std::string line;  // UTF-8, one line of the file
  std::string title;
  // Empty for a folder, even when the line has a marker that could not be used.
  std::string file;
  Kind kind;
  // Leading tabs plus one, so "\t\tK" has depth 3; an empty line has 0.
  int depth;
  std::vector<Report> reports;
};

// Each line alone, as the first line of a file.
TEST(ContentsParser, LineRules) {
  // With the marker, the title is the text before it. A ">" ahead of the marker, or none after it,
  // makes the line a folder with E3, but a "<" ahead of it gives E2 and the line stays a page.
  // Where both codes apply, E2 comes before E3.
  const LineCase cases[] = {
      {"folder", "Общие сведения", "Общие сведения", "", Kind::Folder, 1, {}},
      {"page", "Ввод<file=p01.htm>", "Ввод", "p01.htm", Kind::Page, 1, {}},
      {"text after the marker is ignored", "T<file=a.htm> x", "T", "a.htm", Kind::Page, 1, {}},
      {"empty file name", "T<file=> ", "T", "", Kind::Folder, 1, {{Code::E3, "T<file=> "}}},
      {"a tag that is not the marker", "A<b>", "A<b>", "", Kind::Folder, 1, {{Code::E2, "A<b>"}, {Code::E3, "A<b>"}}},
      {"no closing bracket", "T<file=a.htm", "T", "", Kind::Folder, 1, {{Code::E3, "T<file=a.htm"}}},
      {"a bracket before the marker", "a>b<file=c.htm>", "a>b", "", Kind::Folder, 1, {{Code::E3, "a>b<file=c.htm>"}}},
      {"a '<' before the marker", "x<y<file=c.htm>", "x<y", "c.htm", Kind::Page, 1, {{Code::E2, "x<y<file=c.htm>"}}},
      // Without "<file=" a line names no page, whatever brackets it holds.
      {"'>' without the marker", "Стрелка -> вправо", "Стрелка -> вправо", "", Kind::Folder, 1, {}},
      {"'>' at the end", "abcdefgh>", "abcdefgh>", "", Kind::Folder, 1, {}},
      {"a short '>' line", "ab>", "ab>", "", Kind::Folder, 1, {{Code::E3, "ab>"}}},
      {"'<' and '>' without the marker",
       "a<b> c",
       "a<b> c",
       "",
       Kind::Folder,
       1,
       {{Code::E2, "a<b> c"}, {Code::E3, "a<b> c"}}},
      {"empty line", "", "", "", Kind::Empty, 0, {}},
      {"tabs only: an empty line, no crash", "\t\t\t", "", "", Kind::Empty, 0, {}},
      {"too deep as the first line",
       "\t\tK<file=k.htm>",
       "K",
       "k.htm",
       Kind::Page,
       3,
       {{Code::E1, "\t\tK<file=k.htm>"}}},
      {"Cyrillic file name", "Словарик<file=Словарик.htm>", "Словарик", "Словарик.htm", Kind::Page, 1, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Contents contents = ParseContents({Cp1251(c.line)});
    // The size checks stop the test before the indexing below could run past the end.
    ASSERT_EQ(contents.TopicTitles.size(), 1u);
    ASSERT_EQ(contents.TopicFiles.size(), 1u);
    EXPECT_EQ(contents.TopicTitles[0], Cp1251(c.title));
    EXPECT_EQ(contents.TopicFiles[0], Cp1251(c.file));
    EXPECT_EQ(contents.lines[0].kind, c.kind);
    EXPECT_EQ(contents.lines[0].depth, c.depth);
    // Nothing stands above a first line, so it has no parent even at depth 3.
    EXPECT_EQ(contents.lines[0].parent, -1);
    ASSERT_EQ(contents.reports.size(), c.reports.size());
    for (std::size_t r = 0; r < c.reports.size(); ++r) {
      EXPECT_EQ(contents.reports[r].code, c.reports[r].code);
      EXPECT_EQ(contents.reports[r].text, Cp1251(c.reports[r].text));
      EXPECT_EQ(contents.reports[r].line, 0);
    }
  }
}

struct ShapeCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<int> parents;  // per line; -1 top level or no node
  // Codes alone, in the order they are reported.
  std::vector<Code> reports;
};

TEST(ContentsParser, TreeShapes) {
  // Parents are line indexes with empty lines counted: in the case with an empty first line, B's
  // parent is 1. In the joined branch, E jumps from depth 1 to 3 and hangs below D; no node of
  // depth 2 was made there, so F becomes a sibling of B, the latest node of that depth.
  const ShapeCase cases[] = {
      {"two folders with two pages", {"A", "\tP<file=p.htm>", "\tQ<file=q.htm>", "D"}, {-1, 0, 0, -1}, {}},
      // F joins the earlier branch of A, after B.
      {"deeper by two joins an earlier branch",
       {"A", "\tB", "\t\tK", "D", "\t\tE", "\tF"},
       {-1, 0, 1, -1, 3, 0},
       {Code::E1}},
      {"empty first line", {"", "A<file=a.htm>", "\tB<file=b.htm>"}, {-1, -1, 1}, {}},
      {"a tab-only line is skipped and loading goes on", {"A", "\t\t", "\tB"}, {-1, -1, 0}, {}},
      {"siblings at depth three", {"A", "\tB", "\t\tC", "\t\tD", "\tE"}, {-1, 0, 1, 1, 0}, {}},
      {"back to the top", {"A", "\tB", "\t\tC", "D", "\tE"}, {-1, 0, 1, -1, 3}, {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Contents contents = ParseContents(c.lines);
    ASSERT_EQ(contents.lines.size(), c.parents.size());
    for (std::size_t i = 0; i < c.parents.size(); ++i) EXPECT_EQ(contents.lines[i].parent, c.parents[i]) << i;
    ASSERT_EQ(contents.reports.size(), c.reports.size());
    for (std::size_t r = 0; r < c.reports.size(); ++r) EXPECT_EQ(contents.reports[r].code, c.reports[r]);
    // The child links list, for every parent, the nodes that name it, in file order.
    for (int parent = -1; parent < static_cast<int>(c.parents.size()); ++parent) {
      std::vector<int> expected, linked;
      for (std::size_t i = 0; i < c.parents.size(); ++i) {
        // An empty line also has parent -1, so without HasNode it would be expected among the
        // top-level nodes.
        if (contents.lines[i].HasNode() && c.parents[i] == parent) expected.push_back(static_cast<int>(i));
      }
      const int first =
          parent < 0 ? contents.firstTopLevel : contents.lines[static_cast<std::size_t>(parent)].firstChild;
      // A negative link ends the chain.
      for (int k = first; k >= 0; k = contents.lines[static_cast<std::size_t>(k)].nextSibling) linked.push_back(k);
      // Comparing whole lists catches a node that is missing, repeated or out of order.
      EXPECT_EQ(linked, expected) << "children of " << parent;
    }
  }
}

TEST(ContentsParser, ExampleOfTheJoinedBranchReportsTheLineAsRead) {
  const Contents contents = ParseContents({"A", "\tB", "\t\tK", "D", "\t\tE", "\tF"});
  ASSERT_EQ(contents.reports.size(), 1u);
  EXPECT_EQ(contents.reports[0].line, 4);
  EXPECT_EQ(contents.reports[0].text, "\t\tE");
  // The depth stays as read from the tabs, although the node hangs directly below D, whose depth
  // is 1.
  EXPECT_EQ(contents.lines[4].depth, 3);
}

TEST(ContentsParser, NoLimitOnLinesOrDepth) {
  StringList lines;
  std::string tabs;
  for (int i = 0; i < 150; ++i) {  // a chain 150 levels deep
    // Line i has i tabs and so depth i + 1, one more than the line before, which is no fault
    // however deep it goes.
    lines.push_back(tabs + "L" + std::to_string(i));
    tabs.push_back('\t');
  }
  for (int i = 0; i < 3000; ++i) lines.push_back("T" + std::to_string(i) + "<file=t.htm>");
  lines.push_back(std::string(400, '\t') + "Deep");  // deeper than any before
  const Contents contents = ParseContents(lines);
  ASSERT_EQ(contents.TopicTitles.size(), lines.size());
  EXPECT_EQ(contents.lines[149].parent, 148);
  EXPECT_EQ(contents.lines[149].depth, 150);
  EXPECT_EQ(contents.lines[150].parent, -1);
  EXPECT_EQ(contents.lines[3149].parent, -1);
  EXPECT_EQ(contents.TopicTitles[3149], "T2999");
  // The deepest line hangs below the last node, as a jump of depth does.
  EXPECT_EQ(contents.lines.back().parent, 3149);
  EXPECT_EQ(contents.lines.back().depth, 401);
  // The single report belongs to the last line, which jumps from depth 1 to 401.
  ASSERT_EQ(contents.reports.size(), 1u);
  EXPECT_EQ(contents.reports[0].code, Code::E1);
}

TEST(ContentsParser, ReportTexts) {
  // One line earns all three codes. The E1 text keeps the leading tabs, which are what is wrong,
  // while E2 and E3 quote the line without them.
  const Contents contents = ParseContents({"A", "\t\t\tX<y>"});
  ASSERT_EQ(contents.reports.size(), 3u);
  EXPECT_EQ(ContentsReportText(contents.reports[0]), Cp1251("Ошибка E1 в файле дерева для:\n\t\t\tX<y>"));
  EXPECT_EQ(ContentsReportText(contents.reports[1]), Cp1251("Ошибка E2 в файле дерева для:\nX<y>"));
  EXPECT_EQ(ContentsReportText(contents.reports[2]), Cp1251("Ошибка E3 в файле дерева для:\nX<y>"));
}

TEST(ContentsParser, LoadsTheBooksFileAndNamesAMissingOne) {
  test::TempBook book;
  book.WriteText("Data/Shared/Index.cfg", "Раздел\r\n\tСтраница<file=p1.htm>\r\n");
  Contents contents;
  std::string error;
  ASSERT_TRUE(LoadContentsFile(BookDir(book.root()), contents, error));
  EXPECT_EQ(contents.TopicTitles, (StringList{Cp1251("Раздел"), Cp1251("Страница")}));
  // The folder's empty entry keeps files and titles on the same index.
  EXPECT_EQ(contents.TopicFiles, (StringList{"", "p1.htm"}));

  book.Remove("Data/Shared/Index.cfg");
  // The object still holds the titles of the first load, so this also shows that a failed load
  // clears them.
  EXPECT_FALSE(LoadContentsFile(BookDir(book.root()), contents, error));
  EXPECT_TRUE(contents.TopicTitles.empty());
  // The error gives the name asked for, index.cfg, though the book's file was written as Index.cfg
  // and loaded above.
  EXPECT_EQ(error, "Cannot open file " + book.root().string() + "/Data/Shared/index.cfg");
}

}  // namespace
}  // namespace spravka
