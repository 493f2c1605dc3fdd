/*
 * Runs the toc command, and check where contents lines are concerned, on small books made by
 * BookWithContents. The table goes to the output stream and faults in the contents go to the error
 * stream, and both are compared in full. A contents fault leaves toc successful, while check calls
 * the same kind of book unusable.
 */
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "support/cli_run.h"

namespace spravka::cli {
namespace {

using test::CliRun;

// The default book does not exist, so a bad command line must be refused before the book is opened
// to give kBadUsage.
CliRun RunArgs(const std::vector<std::string>& args) { return test::RunCliOn("/nonexistent", args); }

test::TempBook BookWithContents(std::string_view utf8) {
  test::TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/Index.cfg", utf8);
  book.WriteText("Data/Information/a.htm", "<html></html>");
  for (const char* list :
       {"Data/Cfg/Lb.bs", "Data/Cfg/LB_1.BS", "Data/Cfg/cross.cd", "Data/Cfg/text.cd", "Data/Cfg/page.cd"}) {
    // The lists must exist, because a missing one is reported, and being empty they agree in
    // length. That keeps the error text of check down to faults in the contents.
    book.WriteText(list, "");
  }
  return book;
}

TEST(CliToc, OneLinePerContentsLine) {
  const auto book = BookWithContents("Раздел\r\n\tСтраница<file=a.htm> хвост\r\n\r\n\t\t\r\n\t\t\tГлубоко\r\nA<b>\r\n");
  const CliRun run = RunArgs({"toc", "--book", book.root().string()});
  EXPECT_EQ(run.status, kOk);
  // The columns are line number, depth, kind, title and file. Depth is the count of leading tabs
  // plus one, or 0 for an empty line, and the text after the marker is dropped.
  EXPECT_EQ(run.out,
            "0\t1\tfolder\tРаздел\t\n"
            "1\t2\tpage\tСтраница\ta.htm\n"
            "2\t0\tempty\t\t\n"
            "3\t0\tempty\t\t\n"
            "4\t4\tfolder\tГлубоко\t\n"
            "5\t1\tfolder\tA<b>\t\n");
  EXPECT_EQ(run.err,
            "spravka-cli toc: E1 line 4: \\t\\t\\tГлубоко\n"
            "spravka-cli toc: E2 line 5: A<b>\n"
            "spravka-cli toc: E3 line 5: A<b>\n");
}

TEST(CliToc, MissingContentsAndUsage) {
  test::TempBook empty;
  const CliRun missing = RunArgs({"toc", "--book", empty.root().string()});
  EXPECT_EQ(missing.status, kBookUnusable);
  EXPECT_EQ(missing.err, "spravka-cli toc: Cannot open file " + empty.root().string() + "/Data/Shared/index.cfg\n");
  EXPECT_EQ(missing.out, "");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"toc", "extra"}, {"toc", "--depth"}}) {
    const CliRun run = RunArgs(args);
    EXPECT_EQ(run.status, kBadUsage);
    EXPECT_NE(run.err.find("usage: spravka-cli toc"), std::string::npos);
  }
}

TEST(CliToc, SampleBookHasSoundContents) {
  const CliRun run = RunArgs({"toc", "--book", SPRAVKA_SAMPLE_BOOK});
  EXPECT_EQ(run.status, kOk);
  EXPECT_EQ(run.err, "");
  // With a start position of 0, rfind can match at the very beginning only.
  EXPECT_EQ(run.out.rfind("0\t1\tpage\t", 0), 0u) << run.out.substr(0, 80);  // topic 0 opens at start-up
}

TEST(CliCheck, ContentsErrorsAndMissingPages) {
  const auto book = BookWithContents("Раздел\r\n\t\t\tP<file=a.htm>\r\n\tQ<file=нет.htm>\r\nT<file=>\r\n");
  const CliRun run = RunArgs({"check", "--book", book.root().string()});
  EXPECT_EQ(run.status, kBookUnusable);
  EXPECT_EQ(run.err,
            "spravka-cli check: contents E1 line 1: \\t\\t\\tP<file=a.htm>\n"
            "spravka-cli check: contents E3 line 3: T<file=>\n"
            "spravka-cli check: contents line 2: the page does not exist: " +
                book.root().string() + "/Data/Information/нет.htm\n");

  // The page on disk is a.htm, so this passes only if page names are matched without regard to
  // case.
  const auto sound = BookWithContents("Раздел\r\n\tP<file=A.HTM>\r\n");
  const CliRun ok = RunArgs({"check", "--book", sound.root().string()});
  EXPECT_EQ(ok.status, kOk) << ok.err;
}

}  // namespace
}  // namespace spravka::cli
