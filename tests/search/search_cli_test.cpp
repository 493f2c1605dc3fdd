/*
 * Runs the command line's search on a small book and checks its exit status, its output and its
 * error text. Results come as lines of topic number, count and title, and the tests compare them
 * whole, so that order and counts are checked together. Wrong usage must give status 2 and an
 * unusable book status 1, both with nothing found printed. The forms test also writes a small
 * dictionary and names it through an environment variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace spravka {
namespace {

using test::CliRun;
using test::TempBook;

// The command and the book go in front of the test's own arguments, so a row can end in a bare
// option such as --sort to test a missing value.
CliRun RunSearchCli(const TempBook& book, std::vector<std::string> args) {
  args.insert(args.begin(), {"search", "--book", book.root().string()});
  return test::RunCliOn(book, args);
}

TempBook MakeBook() {
  TempBook book;
  book.WriteText("Data/Shared/index.cfg",
                 "Сад\r\n"
                 "\tяблоня<file=a.htm>\r\n"
                 "\tЯблоня<file=b.htm>\r\n"
                 "\r\n"
                 "\tГруша<file=C.HTM>\r\n"
                 "Ещё груша<file=a.htm>\r\n"
                 "Нет файла<file=none.htm>\r\n");
  // The counts for сад come from these pages: a.htm has 3, b.htm has 2 of which 1 is a whole word,
  // and c.htm has 2 of which 1 is in capitals.
  book.WriteText("Data/Information/a.htm", "<p>Сад, сад и сад-огород</p>");
  book.WriteText("Data/Information/b.htm", "садовник сад");
  book.WriteText("Data/Information/c.htm", "САД сад");
  return book;
}

TEST(SearchCli, ListsResultsInTheChosenOrder) {
  const TempBook book = MakeBook();
  struct Row {
    std::vector<std::string> args;
    std::string out;
  };
  // With no --sort the larger counts come first and equal counts go by title. Orders 2 and 3 are
  // by title, up and down, but яблоня with 3 stands before Яблоня with 2 in both, so one is not
  // the exact reverse of the other.
  const Row rows[] = {
      {{"сад"}, "5\t3\tЕщё груша\n1\t3\tяблоня\n4\t2\tГруша\n2\t2\tЯблоня\n"},
      {{"--sort", "1", "сад"}, "4\t2\tГруша\n2\t2\tЯблоня\n5\t3\tЕщё груша\n1\t3\tяблоня\n"},
      {{"--sort", "2", "сад"}, "4\t2\tГруша\n5\t3\tЕщё груша\n1\t3\tяблоня\n2\t2\tЯблоня\n"},
      {{"--sort", "3", "сад"}, "1\t3\tяблоня\n2\t2\tЯблоня\n5\t3\tЕщё груша\n4\t2\tГруша\n"},
      {{"--word", "сад"}, "5\t3\tЕщё груша\n1\t3\tяблоня\n4\t2\tГруша\n2\t1\tЯблоня\n"},
      {{"--case", "САД"}, "4\t1\tГруша\n"},
      {{"--case", "--word", "--", "сад"}, "5\t2\tЕщё груша\n1\t2\tяблоня\n4\t1\tГруша\n2\t1\tЯблоня\n"},
      {{"сад огород"}, "5\t1\tЕщё груша\n1\t1\tяблоня\n"},
      {{"сад-огород"}, "5\t1\tЕщё груша\n1\t1\tяблоня\n"},  // the query's hyphen is the page's space
      {{"☃"}, ""},
      {{"слива"}, ""},
  };
  for (const Row& row : rows) {
    const CliRun r = RunSearchCli(book, row.args);
    EXPECT_EQ(r.status, 0) << row.args.back();
    EXPECT_EQ(r.out, row.out) << row.args.back();
    EXPECT_EQ(r.err, "") << row.args.back();
  }
}

TEST(SearchCli, BadUsageAndUnusableBook) {
  const TempBook book = MakeBook();
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string errStart;
  };
  // The lone byte D0 begins a two-byte UTF-8 character that never ends, which makes the query
  // invalid.
  const Row rows[] = {
      {{" \t"}, 2, "spravka-cli search: the query is blank"},
      {{}, 2, "spravka-cli search: the query is blank"},
      {{"a", "b"}, 2, "spravka-cli search: give the query as one argument"},
      {{"\xD0"}, 2, "spravka-cli search: the query is not valid UTF-8"},
      {{"--sort", "4", "сад"}, 2, "spravka-cli search: --sort takes"},
      {{"--sort", "x", "сад"}, 2, "spravka-cli search: --sort takes"},
      {{"--sort"}, 2, "spravka-cli search: --sort needs a value"},
      {{"--whole", "сад"}, 2, "spravka-cli search: unknown option --whole"},
  };
  for (const Row& row : rows) {
    const CliRun r = RunSearchCli(book, row.args);
    EXPECT_EQ(r.status, row.status);
    // rfind from position 0 can match only at the start, so the rest of the message is free to
    // change.
    EXPECT_EQ(r.err.rfind(row.errStart, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  const TempBook empty;
  const CliRun r = RunSearchCli(empty, {"сад"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot open file"), std::string::npos) << r.err;
}

// A forms search with a dictionary of one lexeme, and without a dictionary.
TEST(SearchCli, FormsSearchesEveryFormOrSaysWhyNot) {
  const TempBook book = MakeBook();
  TempBook dictionary;
  // The two suffix rules add ы and ом to the bare word, so the one entry сад/S stands for сад,
  // сады and садом.
  dictionary.Write("ru.aff", "SET UTF-8\nSFX S Y 2\nSFX S 0 ы .\nSFX S 0 ом .\n");
  dictionary.Write("ru.dic", "1\nсад/S\n");
  // Forms are matched as whole words: b.htm counts 1, because садовник is not a form of сад.
  const std::string all = "5\t3\tЕщё груша\n1\t3\tяблоня\n4\t2\tГруша\n2\t1\tЯблоня\n";
  ::setenv("SPRAVKA_FORMS_DICTIONARY", (dictionary.root() / "ru").c_str(), 1);
  for (const char* query : {"сад", "САДОМ", "сады"}) {
    const CliRun r = RunSearchCli(book, {"--forms", query});
    EXPECT_EQ(r.status, 0) << query;
    EXPECT_EQ(r.out, all) << query;
  }
  EXPECT_EQ(RunSearchCli(book, {"--forms", "сад огород"}).out, "5\t1\tЕщё груша\n1\t1\tяблоня\n");
  EXPECT_EQ(RunSearchCli(book, {"--forms", "садовники"}).out, "");  // unknown: only itself
  ::setenv("SPRAVKA_FORMS_DICTIONARY", "", 1);
  const CliRun r = RunSearchCli(book, {"--forms", "сад"});
  ::unsetenv("SPRAVKA_FORMS_DICTIONARY");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("spravka-cli search: --forms needs the Russian dictionary", 0), 0u) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace spravka
