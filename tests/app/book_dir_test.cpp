/*
 * Exercises the path from a book's root folder to its contents: paths in the book's own style,
 * with backslashes and any letter case, are matched to real files, and the settings and word lists
 * are then read through the same lookup. Tests that need files lay them out with TempBook and hand
 * its root to a BookDir, which Resolve, ReadBookConfig and the list loaders work from. Book text
 * and paths are CP1251 bytes while these sources are UTF-8, so Cyrillic literals pass through
 * Cp1251 first. The executable-path and keyboard-group tests work on plain strings and touch no
 * disk.
 */
#include <gtest/gtest.h>

#include "core/book/book_config.h"
#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "core/book/data_paths.h"
#include "core/keyboard/keyboard_groups.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;
using test::TempBook;

TEST(BookDir, ResolvesExactlyThenIgnoringCase) {
  TempBook book;
  book.Write("Data/CFG/Cross.cd", "x");
  // A neighbour that differs only by case and a suffix: a match must take the whole name, so
  // Cross.cd may not lead here.
  book.Write("Data/CFG/cross.CD.bak", "x");
  book.Write("Data/Information/Сад/Розы.htm", "x");
  book.Write("Data/Information/p1.htm", "x");
  book.Write("data2/a.txt", "x");
  const BookDir dir(book.root());
  // Dots are worked out along the way: \Data\Information\..\CFG\cross.cd drops Information and
  // ends at Data/CFG/Cross.cd, in the spelling on disk. \Data\..\..\x climbs one step above the
  // root and gives nothing, as does Cross.cd\x, which uses a file as a folder.
  const struct {
    std::string path;
    const char* expected;  // relative to the root, or nullptr for nothing
  } cases[] = {
      {"\\Data\\CFG\\Cross.cd", "Data/CFG/Cross.cd"},
      {"\\data\\Cfg\\cross.cd", "Data/CFG/Cross.cd"},
      {"/DATA/cfg/CROSS.CD", "Data/CFG/Cross.cd"},
      {Cp1251("\\Data\\Information\\САД\\розы.HTM"), "Data/Information/Сад/Розы.htm"},
      {Cp1251("\\Data\\Information\\Сад\\Розы.htm"), "Data/Information/Сад/Розы.htm"},
      {"\\Data\\Information\\", "Data/Information"},
      {"\\Data\\Information\\.\\p1.htm", "Data/Information/p1.htm"},
      {"\\Data\\Information\\..\\CFG\\cross.cd", "Data/CFG/Cross.cd"},
      {"\\Data\\missing\\cross.cd", nullptr},
      {"\\Data\\CFG\\cross.c", nullptr},
      {"\\Data\\CFG\\Cross.cd\\x", nullptr},
      {"\\..\\etc\\passwd", nullptr},
      {"\\Data\\..\\..\\x", nullptr},
  };
  for (const auto& c : cases) {
    const auto resolved = dir.Resolve(c.path);
    if (!c.expected) {
      EXPECT_FALSE(resolved.has_value()) << c.path;
    } else {
      // ASSERT rather than EXPECT, because the next check dereferences the optional.
      ASSERT_TRUE(resolved.has_value()) << c.path;
      EXPECT_EQ(*resolved, book.root() / c.expected) << c.path;
    }
  }
  // Lb.bs was never written here, so DisplayPath works for a missing file. It turns the separators
  // round but keeps the caller's spelling, data/Cfg and not Data/CFG.
  EXPECT_EQ(dir.DisplayPath("\\data\\Cfg\\Lb.bs"), book.root().string() + "/data/Cfg/Lb.bs");
}

// One separator between the folder and the path, whatever the folder ends in.
TEST(BookDir, DisplayPathHasNoDoubledSlash) {
  EXPECT_EQ(BookDir("/").DisplayPath("\\Data\\Shared\\config.ini"), "/Data/Shared/config.ini");
  EXPECT_EQ(BookDir("/srv/book/").DisplayPath("\\Data\\x"), "/srv/book/Data/x");
  EXPECT_EQ(BookDir("/srv/book//").DisplayPath("data/x"), "/srv/book/data/x");
  // A relative root stays relative; it is not made absolute here.
  EXPECT_EQ(BookDir("book").DisplayPath("\\Data\\x"), "book/Data/x");
}

// Nothing outside the book: neither a zero byte (where the system would cut
// the path, leaving "..") nor a symbolic link that leads out of it.
TEST(BookDir, NeverResolvesOutsideTheBook) {
  // A second real tree, so that a refusal below can't be put down to a link whose target doesn't
  // exist.
  TempBook outside;
  outside.Write("secret.txt", "x");
  TempBook book;
  book.Write("Data/Shared/config.ini", "x");
  book.Write("Data/Information/p1.htm", "x");
  namespace fs = std::filesystem;
  const fs::path info = book.root() / "Data" / "Information";
  fs::create_directory_symlink("../Shared", info / "shared");
  // A link's target counts from the folder that holds it: from Data/Information, three steps up
  // pass Data and the root and end in the root's parent.
  fs::create_directory_symlink("../../..", info / "up");
  fs::create_directory_symlink(outside.root(), info / "outside");
  fs::create_symlink(outside.root() / "secret.txt", info / "Secret.htm");
  fs::create_symlink("p1.htm", info / "same.htm");
  const BookDir dir(book.root());
  using namespace std::string_literals;
  // The s suffix keeps the bytes after \0; a plain literal would end there and the row would test
  // a shorter path. In up\..\p1.htm the two parts cancel before the link is followed, so the path
  // never leaves the book.
  const struct {
    std::string path;
    const char* expected;  // relative to the root, or nullptr for nothing
  } cases[] = {
      {"..\0"s, nullptr},
      {"\\Data\\..\0\\x"s, nullptr},
      {"\\Data\\Shared\\config.ini\0.htm"s, nullptr},
      {"\0"s, nullptr},
      {"\\Data\\Information\\up\\secret.txt", nullptr},
      {"\\Data\\Information\\outside\\secret.txt", nullptr},
      {"\\Data\\Information\\secret.htm", nullptr},
      {"\\Data\\Information\\OUTSIDE", nullptr},
      {"\\Data\\Information\\shared\\config.ini", "Data/Information/shared/config.ini"},
      {"\\data\\information\\SAME.htm", "Data/Information/same.htm"},
      {"\\Data\\Information\\up\\..\\p1.htm", "Data/Information/p1.htm"},
  };
  for (const auto& c : cases) {
    const auto resolved = dir.Resolve(c.path);
    if (!c.expected) {
      EXPECT_FALSE(resolved.has_value()) << c.path;
    } else {
      ASSERT_TRUE(resolved.has_value()) << c.path;
      // An accepted link keeps its own name in the result: shared/config.ini, not the Data/Shared
      // it points to.
      EXPECT_EQ(*resolved, book.root() / c.expected) << c.path;
    }
  }
}

// The folder is what stands before the last separator of either kind, without an opening quote.
// With no separator at all, the drive's colon ends it.
TEST(BookDir, AppDirFromExecutablePath) {
  EXPECT_EQ(AppDirFromExecutablePath("C:\\Books\\Sad\\book.exe"), "C:\\Books\\Sad");
  EXPECT_EQ(AppDirFromExecutablePath("\"C:\\Books\\book.exe"), "C:\\Books");
  EXPECT_EQ(AppDirFromExecutablePath("/opt/spravka/bin/spravka"), "/opt/spravka/bin");
  EXPECT_EQ(AppDirFromExecutablePath("C:book.exe"), "C:");
}

TEST(BookDir, ReadWholeFileRefusesWhatIsNoFile) {
  TempBook book;
  // The explicit length 3 keeps the zero byte, which the reader must return as ordinary content.
  book.Write("a/b.txt", std::string("x\0y", 3));
  EXPECT_EQ(ReadWholeFile(book.root() / "a/b.txt"), std::string("x\0y", 3));
  EXPECT_FALSE(ReadWholeFile(book.root() / "a").has_value());
  EXPECT_FALSE(ReadWholeFile(book.root() / "nothing").has_value());
}

// A valid config needs both a non-empty value and an id under [Information]. The title is still
// read when the id is missing, as the second row shows.
TEST(BookConfig, ValidityTable) {
  const struct {
    const char* ini;  // nullptr: no file
    bool valid;
    const char* title;
  } cases[] = {
      {"[Information]\r\nvalue=Книга\r\nid=1\r\n", true, "Книга"},
      {"[Information]\r\nvalue=Книга\r\n", false, "Книга"},
      {"[Information]\r\nvalue=\r\nid=1\r\n", false, ""},
      {"[Other]\r\nvalue=Книга\r\nid=1\r\n", false, ""},
      {nullptr, false, ""},
  };
  for (const auto& c : cases) {
    // A fresh folder for each row, so the row without a file can't find the one written before it.
    TempBook book;
    if (c.ini) book.WriteText("Data/shared/Config.INI", c.ini);
    const BookConfig config = ReadBookConfig(BookDir(book.root()));
    EXPECT_EQ(config.IsValid(), c.valid) << (c.ini ? c.ini : "(no file)");
    EXPECT_EQ(config.bookTitle, Cp1251(c.title));
  }
}

TEST(BookLists, LoadInOrderAndStopAtTheFirstMissing) {
  TempBook book;
  book.WriteText("data/cfg/lb.bs", "Абажур\r\nБаобаб\r\n");
  book.WriteText("data/cfg/lb_1.bs", "a1\r\na2\r\n");
  book.WriteText("data/cfg/cross.cd", "КОТ\r\nКИТ\r\n");
  const BookDir dir(book.root());
  DicLists dic;
  std::string error;
  ASSERT_TRUE(LoadDicLists(dir, dic, error));
  EXPECT_EQ(dic.DicWords, (ListLines{Cp1251("Абажур"), Cp1251("Баобаб")}));
  EXPECT_EQ(dic.DicFiles, (ListLines{"a1", "a2"}));

  CrossLists cross;
  // The words load before the texts are found missing, so a false return can leave the lists
  // partly filled: two words, no texts.
  EXPECT_FALSE(LoadCrossLists(dir, cross, error));
  EXPECT_EQ(cross.CrossWords.size(), 2u);
  EXPECT_TRUE(cross.CrossTexts.empty());
  // The message carries the loader's own spelling, Cfg, although the folder on disk is cfg.
  EXPECT_EQ(error, "Cannot open file " + book.root().string() + "/data/Cfg/text.cd");
}

TEST(KeyboardGroups, ParseAndPick) {
  // The pc and inet parts are dropped, and so are the :2 index and the (phonetic) variant, leaving
  // layout names in group order.
  EXPECT_EQ(ParseXkbSymbolsGroups("pc+us+ua:2+ru:3+inet(evdev)"), (std::vector<std::string>{"us", "ua", "ru"}));
  EXPECT_EQ(ParseXkbSymbolsGroups("pc+us+inet(evdev)"), (std::vector<std::string>{"us"}));
  EXPECT_EQ(ParseXkbSymbolsGroups("pc+ru(phonetic)+us:2"), (std::vector<std::string>{"ru", "us"}));
  // picked is an index from 0 into groups. With ru at both 0 and 2 the later one wins, ua serves
  // when there is no ru, and -1 means neither is present.
  const struct {
    std::vector<std::string> groups;
    int picked;
  } cases[] = {
      {{"us", "ua", "ru"}, 2}, {{"ru", "ua", "ru"}, 2}, {{"us", "ua"}, 1}, {{"us"}, -1}, {{}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(PickKeyboardGroup(c.groups), c.picked);
}

}  // namespace
}  // namespace spravka
