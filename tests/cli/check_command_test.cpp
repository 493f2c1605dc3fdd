#include <gtest/gtest.h>

#include <sstream>

#include "app/book_dir.h"
#include "cli/commands.h"
#include "support/cli_run.h"

namespace spravka::cli {
namespace {

using test::CliRun;

CliRun RunArgs(const std::vector<std::string>& args, const std::filesystem::path& defaultBook = SPRAVKA_SAMPLE_BOOK) {
  return test::RunCliOn(defaultBook, args);
}

TEST(CliCheck, SampleBookIsSound) {
  const CliRun run = RunArgs({"check"});
  EXPECT_EQ(run.status, kOk) << run.err;
  EXPECT_EQ(run.err, "");
}

TEST(CliCheck, ReportsEachProblemOnItsOwnLine) {
  test::TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\n");
  book.WriteText("Data/Cfg/Lb.bs", "а\r\nб\r\n");
  book.WriteText("Data/Cfg/LB_1.BS", "a\r\n");
  book.WriteText("Data/Cfg/cross.cd", "КОТ\r\n");
  book.WriteText("Data/Cfg/page.cd", "p1\r\n");
  const CliRun run = RunArgs({"check", "--book", book.root().string()}, "/nonexistent");
  EXPECT_EQ(run.status, kBookUnusable);
  const std::string root = book.root().string();
  EXPECT_NE(run.err.find("spravka-cli check: the configuration file " + root +
                         "/Data/Shared/config.ini: [Information] id is empty\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("spravka-cli check: Cannot open file " + root + "/data/Cfg/text.cd\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("spravka-cli check: lists of different lengths: \\data\\Cfg\\Lb.bs has 2 lines, \\data\\Cfg\\LB_1.BS has 1"),
            std::string::npos)
      << run.err;
}

// A broken book's megabyte line is quoted only in part.
TEST(CliCheck, LongLinesAreCutInReports) {
  test::TempBook book = test::TempBook::CopyOfSample();
  std::string headword;
  for (int i = 0; i < 100000; ++i) headword += test::Cp1251("ж");
  const std::string words = ReadWholeFile(book.Find("\\data\\Cfg\\Lb.bs")).value();
  book.Write("Data/CFG/lb.bs", words + headword + "\r\n");
  const CliRun run = RunArgs({"check", "--book", book.root().string()}, "/nonexistent");
  EXPECT_EQ(run.status, kBookUnusable);
  std::istringstream lines(run.err);
  int reports = 0;
  for (std::string line; std::getline(lines, line); ++reports) {
    EXPECT_LE(line.size(), 400u + std::string("…").size());
    if (line.find("spravka-cli check: headword 109 (жжж") == 0) {
      EXPECT_TRUE(line.ends_with("жж…")) << line.substr(0, 100);
    }
  }
  EXPECT_GE(reports, 2);  // lengths differ, and the headword has no article
  EXPECT_NE(run.err.find("lists of different lengths: \\data\\Cfg\\Lb.bs has 110 lines"), std::string::npos)
      << run.err.substr(0, 1000);
}

TEST(CliCheck, Usage) {
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{}, kBadUsage},
      {{"--help"}, kOk},
      {{"nonsense"}, kBadUsage},
      {{"check", "--frobnicate"}, kBadUsage},
      {{"check", "--book"}, kBadUsage},
      {{"check", "extra"}, kBadUsage},
      {{"check", "--book", "/nonexistent/book"}, kBookUnusable},
  };
  for (const auto& c : cases) {
    const CliRun run = RunArgs(c.args);
    EXPECT_EQ(run.status, c.status) << (c.args.empty() ? "(none)" : c.args.front());
    if (c.status == kBadUsage) {
      EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace spravka::cli
