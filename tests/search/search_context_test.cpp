/*
 * Runs the command line's search over a small book written to disk and compares its whole output,
 * its error text and its exit status. Rows with --context expect passages, indented by a TAB,
 * under the line of number, count and title; the last row expects the bare lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"

namespace spravka {
namespace {

using test::CliRun;
using test::TempBook;

TempBook MakeBook() {
  TempBook book;
  // A result line starts with its title's place in this index, counted from 0: Яблоня is 1, Слива
  // is 4. The page at place 3 is not written, yet the runs must end with status 0 and no error
  // text.
  book.WriteText("Data/Shared/index.cfg",
                 "Сад\r\n"
                 "\tЯблоня<file=a.htm>\r\n"
                 "\tГруша<file=b.htm>\r\n"
                 "\tНет файла<file=none.htm>\r\n"
                 "\tСлива<file=c.htm>\r\n");
  book.WriteText("Data/Information/a.htm",
                 "<html><body><p>Сад начинается с яблони.</p>\r\n<p>Старый сад, молодой сад.</p></body></html>");
  book.WriteText("Data/Information/b.htm", "<p>Груша любит сад</p>");
  // The runs of 200 letters hold the three hits too far apart for one passage, so this page yields
  // three, with an ellipsis where text was left out.
  book.WriteText("Data/Information/c.htm", "<p>САД сливовый. " + std::string(200, 'x') + " потом ещё сад, " +
                                               std::string(200, 'y') + " и снова Сад в конце</p>");
  return book;
}

TEST(SearchContext, PassagesUnderEachResultLine) {
  const TempBook book = MakeBook();
  struct Row {
    std::vector<std::string> args;
    std::string out;
  };
  // A word too long for the room is left out whole where a shorter one ends the passage.
  const Row rows[] = {
      {{"--context", "сад"},
       "4\t3\tСлива\n\tСАД сливовый.…\n\t…потом ещё сад,…\n\t…и снова Сад в конце\n"
       "1\t3\tЯблоня\n\tСад начинается с яблони. Старый сад, молодой сад.\n"
       "2\t1\tГруша\n\tГруша любит сад\n"},
      {{"--context", "--case", "Сад"},
       "4\t1\tСлива\n\t…и снова Сад в конце\n1\t1\tЯблоня\n\tСад начинается с яблони. Старый сад, молодой сад.\n"},
      {{"--context", "--word", "яблон"}, ""},
      {{"--context", "сад молодой"}, "1\t1\tЯблоня\n\tСад начинается с яблони. Старый сад, молодой сад.\n"},
      // Without --context the lines stay as they are.
      {{"--case", "Сад"}, "4\t1\tСлива\n1\t1\tЯблоня\n"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = row.args;
    args.insert(args.begin(), {"search", "--book", book.root().string()});
    const CliRun r = test::RunCliOn(book, args);
    EXPECT_EQ(r.status, 0) << row.args.back();
    EXPECT_EQ(r.out, row.out) << row.args.back();
    EXPECT_EQ(r.err, "") << row.args.back();
  }
}

}  // namespace
}  // namespace spravka
