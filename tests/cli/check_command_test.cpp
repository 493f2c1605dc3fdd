/*
 * Runs the check command on the sample book and on temporary books spoiled on purpose, then
 * compares the exit status and the reports on the error stream. A test builds a book or copies the
 * sample, damages it, starts the tool through RunArgs and looks for the expected lines. Reports on
 * a broken book are searched for as fragments, because one damaged file can lead to further
 * reports. The sample book is the sound starting point, so its pages, pictures and list lengths
 * are part of what the tests rely on.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "core/book/book_dir.h"
#include "support/cli_run.h"

namespace spravka::cli {
namespace {

using test::CliRun;

// Tests that name their book with --book pass a nonexistent default, so a run that ignored the
// option could not pass by reading the sample book.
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
  // The section has a value but no id, which is the first fault expected below.
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\n");
  // Two headwords here against one line in LB_1.BS give the report on different lengths, and
  // text.cd is left out to give the report on a file that cannot be opened.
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
  // The folder was written as "Data", yet the report says "/data": a missing file is named by the
  // path the tool asked for.
  EXPECT_NE(run.err.find("spravka-cli check: Cannot open file " + root + "/data/Cfg/text.cd\n"), std::string::npos)
      << run.err;
  EXPECT_NE(
      run.err.find(
          "spravka-cli check: lists of different lengths: \\data\\Cfg\\Lb.bs has 2 lines, \\data\\Cfg\\LB_1.BS has 1"),
      std::string::npos)
      << run.err;
}

// A broken book's megabyte line is quoted only in part.
TEST(CliCheck, LongLinesAreCutInReports) {
  test::TempBook book = test::TempBook::CopyOfSample();
  std::string headword;
  // One letter is one byte in this encoding, so the headword takes 100000 bytes in the file.
  for (int i = 0; i < 100000; ++i) headword += test::Cp1251("ж");
  const std::string words = ReadWholeFile(book.Find("\\data\\Cfg\\Lb.bs")).value();
  // The old text must end with a line break, or the headword would join the last line. The sample
  // has 109 headwords, numbered 0 to 108, so the new one is number 109 and the list has 110 lines.
  book.Write("Data/CFG/lb.bs", words + headword + "\r\n");
  const CliRun run = RunArgs({"check", "--book", book.root().string()}, "/nonexistent");
  EXPECT_EQ(run.status, kBookUnusable);
  std::istringstream lines(run.err);
  int reports = 0;
  for (std::string line; std::getline(lines, line); ++reports) {
    // The limit counts bytes, not letters: 400 for the text and 3 for the UTF-8 ellipsis, 403
    // together.
    EXPECT_LE(line.size(), 400u + std::string("…").size());
    if (line.find("spravka-cli check: headword 109 (жжж") == 0) {
      // A Cyrillic letter takes two bytes in UTF-8, so a cut in the middle of one would leave a
      // stray byte before the ellipsis and fail here.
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
    // Calling front() on an empty vector is undefined, so the case with no arguments gets a fixed
    // label.
    EXPECT_EQ(run.status, c.status) << (c.args.empty() ? "(none)" : c.args.front());
    // The last case is well formed and fails on the book itself, so no usage text is asked of it.
    if (c.status == kBadUsage) {
      EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
  }
}

// A line with a bracket but no "<file=" is a folder of its whole text: check
// says so as a note, which alone leaves the book sound.
TEST(CliCheck, ABracketWithoutTheMarkerIsANote) {
  const auto note = [](std::size_t line, const std::string& title) {
    return "spravka-cli check: note: contents line " + std::to_string(line) +
           " holds \"<\" or \">\" but no \"<file=\", so it is a folder titled: " + title + "\n";
  };
  const struct {
    // The added lines are converted to the book's encoding before they are written.
    std::string added;  // UTF-8 lines after the sample book's contents
    int status;
    // One entry per added line, in order; an empty string means that the line must give no note.
    // In the first case the second line has the marker, so its entry is empty.
    std::vector<std::string> notes;  // the titles of the added lines said as notes
    // An "@" stands for the number of the first added line, which is known only once the sample's
    // lines are counted.
    std::vector<std::string> faults;
  } cases[] = {
      {"Стрелка -> вправо\r\n\tЛист<file=p01.htm>\r\n", kOk, {"Стрелка -> вправо", ""}, {}},
      {"Клавиши <Ctrl>\r\n", kBookUnusable, {"Клавиши <Ctrl>"}, {"contents E2 line @: Клавиши <Ctrl>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added);
    test::TempBook book = test::TempBook::CopyOfSample();
    const auto file = book.Find("\\Data\\Shared\\index.cfg");
    const std::string contents = ReadWholeFile(file).value();
    // Find gives the name as it is on disk, and writing to that path relative to the root replaces
    // the same file, whatever the case of its letters.
    book.Write(file.lexically_relative(book.root()).string(), contents + test::Cp1251(c.added));
    // Lines are numbered from 0, so the count of line breaks in the old text is the number of the
    // first added line: after 20 lines, 0 to 19, it is 20.
    const auto first = static_cast<std::size_t>(std::count(contents.begin(), contents.end(), '\n'));
    const CliRun run = RunArgs({"check", "--book", book.root().string()}, "/nonexistent");
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.status == kOk ? "ok: " + book.root().string() + "\n" : "");
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      const bool said = run.err.find("note: contents line " + std::to_string(first + i) + " ") != std::string::npos;
      EXPECT_EQ(said, !c.notes[i].empty()) << i << ": " << run.err;
      if (!c.notes[i].empty()) {
        EXPECT_NE(run.err.find(note(first + i, c.notes[i])), std::string::npos) << run.err;
      }
    }
    for (std::string fault : c.faults) {
      fault.replace(fault.find('@'), 1, std::to_string(first));
      EXPECT_NE(run.err.find("spravka-cli check: " + fault + "\n"), std::string::npos) << run.err;
    }
  }
}

// What is wrong with a file is said: not a regular file, too large, outside
// the book. Each case spoils one file of a copy of the sample book.
TEST(CliCheck, SaysWhatIsWrongWithAFile) {
  namespace fs = std::filesystem;
  // The link target is a real, readable file, so its place outside the book is all that is wrong
  // with it.
  test::TempBook outside;
  outside.Write("secret.htm", "<p>secret</p>");
  // Nothing writes to the pipe, so a plain blocking open for reading would wait forever; the kind
  // of file has to be found out before it is opened.
  enum class Spoil { Pipe, Huge, LinkOut };
  const struct {
    const char* bookPath;
    Spoil spoil;
    const char* report;  // after the book's root where a path begins
  } cases[] = {
      {"\\Data\\Shared\\config.ini", Spoil::Pipe,
       "the configuration file @/Data/Shared/config.ini is not a regular file"},
      {"\\Data\\Shared\\config.ini", Spoil::Huge,
       "the configuration file @/Data/Shared/config.ini is larger than 1 MB"},
      {"\\Data\\Shared\\config.ini", Spoil::LinkOut,
       "the configuration file @/Data/Shared/config.ini is outside the book"},
      {"\\Data\\Information\\start.htm", Spoil::LinkOut,
       "contents line 0: the page is outside the book: @/Data/Information/start.htm"},
      {"\\Data\\Information\\start.htm", Spoil::Pipe,
       "contents line 0: the page is not a regular file: @/Data/Information/start.htm"},
      {"\\data\\Cfg\\Lb.bs", Spoil::Huge, "Cannot open file @/data/Cfg/Lb.bs (larger than 128 MB)"},
      {"\\data\\Cfg\\cross.cd", Spoil::Pipe, "Cannot open file @/data/Cfg/cross.cd (not a regular file)"},
      {"\\data\\Term\\abazhur.txt", Spoil::Huge,
       "headword 0 (Абажур): Cannot open file @/data/Term/abazhur.txt (larger than 16 MB)"},
      {"\\data\\Term\\abazhur.txt", Spoil::LinkOut,
       "headword 0 (Абажур): Cannot open file @/data/Term/abazhur.txt (outside the book)"},
      {"\\data\\page\\kr01.htm", Spoil::Pipe, "crossword page @/data/page/kr01.htm is not a regular file (word 0 "},
      {"\\data\\page\\kr01.htm", Spoil::LinkOut, "crossword page @/data/page/kr01.htm is outside the book (word 0 "},
      {"\\Data\\skins\\myskin.mskn", Spoil::Pipe, "the skin @/Data/skins/myskin.mskn is not a regular file"},
      {"\\Data\\skins\\myskin.mskn", Spoil::Huge, "the skin @/Data/skins/myskin.mskn is larger than 1 MB"},
      {"\\Data\\Information\\img\\yablonya.png", Spoil::Pipe,
       "the picture @/Data/Information/img/yablonya.png of the page @/Data/Information/start.htm is not a regular "
       "file"},
  };
  for (const auto& c : cases) {
    test::TempBook book = test::TempBook::CopyOfSample();
    const fs::path file = book.Find(c.bookPath);
    ASSERT_FALSE(file.empty()) << c.bookPath;
    // The name must be free first: mkfifo and create_symlink both fail on a path that exists.
    fs::remove(file);
    switch (c.spoil) {
      case Spoil::Pipe:
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
      case Spoil::Huge:
        std::ofstream(file).close();
        // 100 << 30 is 107374182400 bytes, above the 1, 16 and 128 MB limits in the table, and too
        // big for a 32-bit int, hence the wide type. Where the file system supports sparse files,
        // the size takes up almost no disk space.
        fs::resize_file(file, std::uintmax_t{100} << 30);
        break;
      case Spoil::LinkOut:
        fs::create_symlink(outside.root() / "secret.htm", file);
        break;
    }
    const CliRun run = RunArgs({"check", "--book", book.root().string()}, "/nonexistent");
    EXPECT_EQ(run.status, kBookUnusable) << c.bookPath;
    std::string report = c.report;
    // Replaces every "@", since the picture's report names two paths.
    for (std::size_t at; (at = report.find('@')) != std::string::npos;) report.replace(at, 1, book.root().string());
    EXPECT_NE(run.err.find(report), std::string::npos) << "expected: " << report << "\ngot: " << run.err;
  }
}

}  // namespace
}  // namespace spravka::cli
