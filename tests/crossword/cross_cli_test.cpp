/*
 * Runs the cross and check commands on temporary books and compares exit status, standard output
 * and standard error. The tests fix the meaning of the status: 0 for a search that ran, even with
 * no match, 1 for a book that cannot be read or has problems, 2 for wrong arguments.
 * CheckCrossPages is also called directly, where the exact list of problems matters. Each test
 * writes the crossword lists it needs into an otherwise complete book, so that a reported problem
 * comes from those lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/book_checks.h"
#include "cli/commands.h"
#include "core/book/codepage.h"
#include "core/book/list_file.h"
#include "support/cli_run.h"

namespace spravka {
namespace {

using test::CliRun;
using test::RunCliOn;
using test::TempBook;

// A complete small book; its crossword lists are written by each test.
TempBook BookWithCross(const char* words, const char* texts, const char* pages) {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/index.cfg", "Раздел\r\n");  // check also reads the contents
  book.WriteText("Data/CFG/lb.bs", "Абажур\r\n");
  book.WriteText("Data/CFG/LB_1.bs", "abazhur\r\n");
  book.WriteText("Data/term/abazhur.txt", "Абажур.\r\n");
  // The file is written as Data/CFG/Cross.cd, but check names it \data\Cfg\cross.cd: files are
  // found whatever the letter case of their path.
  book.WriteText("Data/CFG/Cross.cd", words);
  book.WriteText("Data/CFG/Text.CD", texts);
  book.WriteText("Data/CFG/page.cd", pages);
  return book;
}

// Six words with indexes 0 to 5 and three lists of equal length. Word 2 has an empty page line,
// word 4 starts with a blank, and kr01 is stored as KR01.HTM, so lookups must cope with all three.
TempBook CatBook() {
  TempBook book =
      BookWithCross("кот\r\nКИТ\r\nкрот\r\nкт\r\n кот\r\nЁЖ\r\n", "кот\r\nкит\r\nкрот\r\nкт\r\nкот\r\nёж\r\n",
                    "kr01\r\nkr01\r\n\r\nkr02\r\nkr02\r\nkr01\r\n");
  book.WriteText("Data/Page/KR01.HTM", "<html><body>кот кит ёж</body></html>");
  book.WriteText("Data/Page/kr02.htm", "<html><body>кт кот</body></html>");
  return book;
}

struct CrossCase {
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string errHas;  // a piece of the message, empty when there is none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CrossCase. It makes a failing case show its arguments.
void PrintTo(const CrossCase& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << '"' << arg << "\" ";
}

class CrossCommandTable : public ::testing::TestWithParam<CrossCase> {};

// The arguments of a case follow the command name. Output is compared whole, messages by a piece,
// and a case without a message demands that standard error be empty.
TEST_P(CrossCommandTable, PrintsIndexTabWordPerMatch) {
  const TempBook book = CatBook();
  std::vector<std::string> args{"cross"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const CliRun run = RunCliOn(book, args);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.out, GetParam().out);
  if (GetParam().errHas.empty())
    EXPECT_EQ(run.err, "");
  else
    EXPECT_NE(run.err.find(GetParam().errHas), std::string::npos) << run.err;
}

// `к+т` takes кот and КИТ but not крот, which has two letters in the middle, nor ` кот`, which is
// longer by its blank. After `--` the next argument is a pattern even if it starts with a hyphen.
// The byte D0 opens a two-byte UTF-8 sequence that `+` cannot complete.
INSTANTIATE_TEST_SUITE_P(Args, CrossCommandTable,
                         ::testing::Values(CrossCase{{"к+т"}, 0, "0\tкот\n1\tКИТ\n", ""},
                                           CrossCase{{"Ё+"}, 0, "5\tЁЖ\n", ""}, CrossCase{{" +++"}, 0, "4\t кот\n", ""},
                                           CrossCase{{"++"}, 0, "3\tкт\n5\tЁЖ\n", ""}, CrossCase{{"собака"}, 0, "", ""},
                                           // A character that 1251 cannot hold matches nothing.
                                           CrossCase{{"к日т"}, 0, "", ""}, CrossCase{{"--", "-+"}, 0, "", ""},
                                           CrossCase{{"\xD0+"}, 2, "", "the pattern is not valid UTF-8"},
                                           CrossCase{{" "}, 2, "", "the pattern is blank"},
                                           CrossCase{{"\t\r\n"}, 2, "", "the pattern is blank"},
                                           CrossCase{{""}, 2, "", "the pattern is blank"},
                                           CrossCase{{}, 2, "", "missing PATTERN"},
                                           CrossCase{{"кот", "кит"}, 2, "", "unexpected argument кит"},
                                           CrossCase{{"--whole", "кот"}, 2, "", "unknown option --whole"}));

TEST(CrossCommand, BookWithoutTheWordListExitsOne) {
  const TempBook book = CatBook();
  book.Remove("Data/CFG/Cross.cd");
  const CliRun run = RunCliOn(book, {"cross", "к+т"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("Cannot open file"), std::string::npos) << run.err;
}

// The first book would print `0 кот` and `1 КИТ`, so a single КОТ shows that the other book was
// searched.
TEST(CrossCommand, BookOptionChoosesTheBook) {
  const TempBook book = CatBook();
  const TempBook other = BookWithCross("КОТ\r\n", "кот\r\n", "\r\n");
  const CliRun run = RunCliOn(book, {"cross", "--book", other.root().string(), "к+т"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0\tКОТ\n");
}

TEST(CrossCommand, NumbersTheWordsAsTheListFileSplitsThem) {
  // Mixed line ends and empty lines: the index is the entry's place in the list.
  const std::string text = test::Cp1251("кот\nкит\rкрот\r\n\r\nКАТ\n\nкут");
  const TempBook book = BookWithCross("", "", "");
  // The bytes are already in 1251, so they go through Write and not WriteText.
  book.Write("Data/CFG/Cross.cd", text);
  const std::vector<std::string> lines = SplitListLines(text);
  std::string expected;
  for (std::size_t w = 0; w < lines.size(); ++w) {
    // In 1251 a letter is one byte, and every three-letter word here fits the pattern, so length
    // alone picks the matches.
    if (lines[w].size() == 3) expected += std::to_string(w) + "\t" + Cp1251ToUtf8(lines[w]) + "\n";
  }
  const CliRun run = RunCliOn(book, {"cross", "К+Т"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, expected);
  // The literal result guards against the command and the expectation splitting the text in the
  // same wrong way. Entries 3 and 5 are the empty lines, which use up an index.
  EXPECT_EQ(run.out, "0\tкот\n1\tкит\n4\tКАТ\n6\tкут\n");
}

// Reading this book would fail with status 1, so status 2 shows that the pattern is checked first.
TEST(CrossCommand, BlankPatternIsRefusedBeforeTheBookIsRead) {
  TempBook empty;
  const CliRun run = RunCliOn(empty, {"cross", "  "});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("the pattern is blank"), std::string::npos) << run.err;
}

std::vector<std::string> CrossPageProblems(const TempBook& book) {
  std::vector<std::string> problems;
  cli::CheckCrossPages(BookDir(book.root()), problems);
  return problems;
}

TEST(CheckCrossPages, ExistingPagesAndEmptyLinesPass) {
  EXPECT_EQ(CrossPageProblems(CatBook()), std::vector<std::string>{});
}

// Words 1 and 2 both name the page none, which gives one problem with word 1. Problems follow the
// order of the list, and the 1251 page name comes out in UTF-8.
TEST(CheckCrossPages, EachMissingPageIsReportedOnceWithItsFirstWord) {
  const TempBook book =
      BookWithCross("кот\r\nкит\r\nёж\r\nлис\r\n", "кот\r\nкит\r\nёж\r\nлис\r\n", "kr01\r\nnone\r\nnone\r\nкр3\r\n");
  book.WriteText("Data/Page/kr01.htm", "кот");
  const std::vector<std::string> problems = CrossPageProblems(book);
  const std::string root = book.root().string();
  EXPECT_EQ(problems, (std::vector<std::string>{"missing crossword page " + root + "/data/page/none.htm (word 1 кит)",
                                                "missing crossword page " + root + "/data/page/кр3.htm (word 3 лис)"}));
}

TEST(CheckCrossPages, UnreadableListsAreLeftToTheListCheck) {
  TempBook book = CatBook();
  book.Remove("Data/CFG/page.cd");
  EXPECT_EQ(CrossPageProblems(book), std::vector<std::string>{});
}

// The unequal lengths do not stop the page check: kr09 is still reported for word 1, although word
// 2 has no page line at all.
TEST(CheckCommand, ReportsShortListsAndMissingPages) {
  const TempBook book = BookWithCross("кот\r\nкит\r\nёж\r\n", "кот\r\nкит\r\n", "kr01\r\nkr09\r\n");
  book.WriteText("Data/Page/kr01.htm", "кот");
  const CliRun run = RunCliOn(book, {"check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("lists of different lengths: \\data\\Cfg\\cross.cd has 3 lines, \\data\\Cfg\\text.cd has 2"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("\\data\\Cfg\\page.cd has 2"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("/data/page/kr09.htm (word 1 кит)"), std::string::npos) << run.err;
}

TEST(CheckCommand, CompleteCrosswordListsPass) {
  const CliRun run = RunCliOn(CatBook(), {"check"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace spravka
