/*
 * Runs the dict, article and check commands in full on a book written to a temporary directory,
 * and compares exit status, standard output and error text. DictionaryBook supplies a consistent
 * book of three headwords. A test that needs a broken or odd book rewrites or removes files in it
 * before the run that should notice. The numbers dict prints are zero-based lines of the headword
 * list, and article takes the same numbers.
 */
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "core/book/book_lists.h"
#include "core/book/data_paths.h"
#include "core/dictionary/dictionary_search.h"
#include "support/cli_run.h"

namespace spravka {
namespace {

using test::CliRun;
using test::Cp1251;
using test::RunCliOn;
using test::TempBook;

TempBook DictionaryBook() {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/index.cfg", "Раздел\r\n");  // check also reads the contents
  book.WriteText("Data/Cfg/Lb.bs", "Абажур\r\nБаобаб\r\nКабан\r\n");
  book.WriteText("Data/Cfg/LB_1.BS", "abazhur\r\nbaobab\r\nkaban\r\n");
  book.WriteText("Data/Cfg/cross.cd", "КОТ\r\n");
  book.WriteText("Data/Cfg/text.cd", "кот\r\n");
  book.WriteText("Data/Cfg/page.cd", "p1\r\n");
  book.WriteText("Data/page/p1.htm", "<html><body>кот</body></html>");
  book.WriteText("Data/Term/abazhur.txt", "Абажур — колпак для лампы.\r\n");
  book.WriteText("Data/Term/baobab.txt", "Баобаб — дерево.\r\nОчень толстое.\r\n");
  book.WriteText("Data/Term/kaban.txt", "Кабан.\r\n");
  return book;
}

TEST(DictCommand, PrintsIndexAndHeadwordInFileOrder) {
  const TempBook book = DictionaryBook();
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"dict", "аб"}, "0\tАбажур\n"},
      {{"dict", "--anywhere", "аб"}, "0\tАбажур\n1\tБаобаб\n2\tКабан\n"},
      {{"dict", "АБ", "--anywhere"}, "0\tАбажур\n1\tБаобаб\n2\tКабан\n"},
      {{"dict", "бан"}, ""},
      {{"dict", "--anywhere", "бан"}, "2\tКабан\n"},
      {{"dict", " аб"}, ""},
      {{"dict", "--anywhere", "аб😀"}, ""},  // a character the book cannot hold matches nothing
      {{"dict", "--", "--anywhere"}, ""},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCliOn(book.root(), c.args);
    // Finding nothing is a success: the rows with empty output expect kOk as well.
    EXPECT_EQ(run.status, cli::kOk) << c.args.back() << run.err;
    EXPECT_EQ(run.out, c.out) << c.args.back();
    EXPECT_EQ(run.err, "");
  }
  // The run is started on a path that holds no book, so the hit can only come from the directory
  // given with --book.
  const CliRun withBook = RunCliOn("/nonexistent", {"dict", "--book", book.root().string(), "кабан"});
  EXPECT_EQ(withBook.out, "2\tКабан\n");
}

TEST(DictCommand, NumbersLinesAsTheViewerDoes) {
  TempBook book = DictionaryBook();
  // Mixed line ends and empty lines: each is an entry of the list.
  book.Write("Data/Cfg/Lb.bs", Cp1251("Абажур\n\nБаобаб\rКабан\r\n\r\nАбрикос"));
  const CliRun run = RunCliOn(book.root(), {"dict", "--anywhere", "аб"});
  EXPECT_EQ(run.out, "0\tАбажур\n2\tБаобаб\n3\tКабан\n5\tАбрикос\n");

  // The same search through the library, without the command, must give the same numbers, and its
  // return value is the count of hits.
  ListLines words;
  std::string error;
  ASSERT_TRUE(LoadListFile(BookDir(book.root()), DataPaths::DicWords, words, error));
  GrowList<std::int32_t> hits(1000);
  ASSERT_EQ(SearchDictionary(Cp1251("аб"), FoldedList(words), false, hits), 4);
  EXPECT_EQ(std::vector<std::int32_t>(hits.begin(), hits.end()), (std::vector<std::int32_t>{0, 2, 3, 5}));
}

TEST(DictCommand, BadUsageAndUnusableBook) {
  const TempBook book = DictionaryBook();
  // Each row must end in kBadUsage with nothing on standard output. "\xD0" is the first byte of a
  // two-byte UTF-8 character with its second byte absent, so it cannot be decoded.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of the message
  } cases[] = {
      {{"dict", ""}, cli::kBadUsage, "the query is blank"},
      {{"dict", "  \t"}, cli::kBadUsage, "the query is blank"},
      {{"dict", "--anywhere", " "}, cli::kBadUsage, "the query is blank"},
      {{"dict"}, cli::kBadUsage, "no query"},
      {{"dict", "а", "б"}, cli::kBadUsage, "one argument"},
      {{"dict", "--start", "а"}, cli::kBadUsage, "unknown option --start"},
      {{"dict", "\xD0"}, cli::kBadUsage, "not valid UTF-8"},
      {{"dict", "--book"}, cli::kBadUsage, "--book needs a value"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCliOn(book.root(), c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: spravka-cli dict"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The command line is now correct and only the book is at fault, so the status changes and the
  // whole error text is compared: no usage line may follow. The path appears as the program spells
  // it, with "data", although the file was written under "Data".
  book.Remove("Data/Cfg/Lb.bs");
  const CliRun missing = RunCliOn(book.root(), {"dict", "аб"});
  EXPECT_EQ(missing.status, cli::kBookUnusable);
  EXPECT_EQ(missing.err, "spravka-cli dict: Cannot open file " + book.root().string() + "/data/Cfg/Lb.bs\n");
}

TEST(ArticleCommand, PrintsTheArticleOrSaysWhy) {
  const TempBook book = DictionaryBook();
  // The fourth headword has no line in LB_1.BS, and the next step takes away the article of
  // headword 2, which gives two different faults in one book.
  book.WriteText("Data/Cfg/Lb.bs", "Абажур\r\nБаобаб\r\nКабан\r\nЛишний\r\n");
  book.Remove("Data/Term/kaban.txt");
  // An empty file name would lead to exactly this file. Index 3 must report the absent name
  // instead of printing this text.
  book.WriteText("Data/Term/.txt", "Не та статья.\r\n");
  const std::string root = book.root().string();
  // Valid indexes are 0 to 3, so 4 is the first one out of range. A fault in the book (2 and 3)
  // gives kBookUnusable without usage text, and a fault in the argument gives kBadUsage with it.
  // "-1" is read as an option, a trailing space is not tolerated, and a number too long to hold is
  // reported as not a number.
  const struct {
    std::string index;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {"0", cli::kOk, "Абажур — колпак для лампы.\r\n", ""},
      {"1", cli::kOk, "Баобаб — дерево.\r\nОчень толстое.\r\n", ""},
      {"2", cli::kBookUnusable, "", "spravka-cli article: Cannot open file " + root + "/data/Term/kaban.txt\n"},
      {"3", cli::kBookUnusable, "", "spravka-cli article: List index out of bounds (3)\n"},  // no file name
      {"4", cli::kBadUsage, "",
       "spravka-cli article: no headword 4 (the dictionary has 4)\n"
       "usage: spravka-cli article [--book DIR] INDEX\n"},
      {"-1", cli::kBadUsage, "",
       "spravka-cli article: unknown option -1\n"
       "usage: spravka-cli article [--book DIR] INDEX\n"},
      {"x1", cli::kBadUsage, "",
       "spravka-cli article: the index is not a number: x1\n"
       "usage: spravka-cli article [--book DIR] INDEX\n"},
      {"1 ", cli::kBadUsage, "",
       "spravka-cli article: the index is not a number: 1 \n"
       "usage: spravka-cli article [--book DIR] INDEX\n"},
      {"99999999999999999999999", cli::kBadUsage, "",
       "spravka-cli article: the index is not a number: 99999999999999999999999\n"
       "usage: spravka-cli article [--book DIR] INDEX\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCliOn(book.root(), {"article", c.index});
    EXPECT_EQ(run.status, c.status) << c.index;
    EXPECT_EQ(run.out, c.out) << c.index;
    EXPECT_EQ(run.err, c.err) << c.index;
  }
  // Exactly one index is accepted: none and two are both usage errors.
  EXPECT_EQ(RunCliOn(book.root(), {"article"}).status, cli::kBadUsage);
  EXPECT_EQ(RunCliOn(book.root(), {"article", "0", "1"}).status, cli::kBadUsage);
}

TEST(CheckCommand, ReportsDictionaryProblems) {
  const TempBook book = DictionaryBook();
  // The unchanged book must pass first, otherwise the problems below could not be put down to the
  // two changes.
  EXPECT_EQ(RunCliOn(book.root(), {"check"}).status, cli::kOk);

  book.WriteText("Data/Cfg/Lb.bs", "Абажур\r\nБаобаб\r\nКабан\r\nЛишний\r\n");
  book.Remove("Data/Term/baobab.txt");
  const CliRun run = RunCliOn(book.root(), {"check"});
  EXPECT_EQ(run.status, cli::kBookUnusable);
  EXPECT_EQ(run.out, "");
  const std::string root = book.root().string();
  // One run reports all three problems, the list lengths first and then the headwords in ascending
  // order. A missing article does not end the run: headword 3 is still reported after headword 1,
  // and headword 2, which is whole, gets no line.
  EXPECT_EQ(
      run.err,
      "spravka-cli check: lists of different lengths: \\data\\Cfg\\Lb.bs has 4 lines, \\data\\Cfg\\LB_1.BS has 3\n"
      "spravka-cli check: headword 1 (Баобаб): Cannot open file " +
          root +
          "/data/Term/baobab.txt\n"
          "spravka-cli check: headword 3 (Лишний) has no article file name in \\data\\Cfg\\LB_1.BS\n");
}

TEST(CheckCommand, SampleBookIsWhole) {
  const CliRun run = RunCliOn(SPRAVKA_SAMPLE_BOOK, {"check"});
  // On failure the log shows the error text, which names the problems found in the sample book.
  EXPECT_EQ(run.status, cli::kOk) << run.err;
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace spravka
