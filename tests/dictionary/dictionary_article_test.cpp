/*
 * Checks the way from a dictionary entry to its article: the entry's name in DicFiles becomes a
 * book path, which is looked up under the book's root and read into text. Temporary books on disk
 * supply readable, empty, absent and misplaced articles, and a failed read has to return false.
 */
#include <gtest/gtest.h>

#include "core/dictionary/dictionary_article.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;
using test::TempBook;

TEST(DictionaryArticle, BookPath) {
  EXPECT_EQ(ArticleBookPath("kaban"), "\\data\\Term\\kaban.txt");
  EXPECT_EQ(ArticleBookPath(""), "\\data\\Term\\.txt");
}

TEST(DictionaryArticle, ReadsOrNamesTheFullPath) {
  TempBook book;
  // Its case differs from the data/Term/kaban.txt asked for, so the lookup has to ignore case.
  book.WriteText("Data/TERM/Kaban.TXT", "Кабан — дикая свинья.\r\n");
  book.Write("Data/TERM/empty.txt", "");
  book.WriteText("Data/TERM/.txt", "Чужая статья");  // what an empty name would read
  std::filesystem::create_directories(book.root() / "Data/TERM/folder.txt");
  DicLists lists;
  lists.DicWords = {Cp1251("Кабан"), Cp1251("Пусто"), Cp1251("Нет"), Cp1251("Папка"), Cp1251("Без имени")};
  // One name short of DicWords: entry 4 has a headword but no file name, and must not read the
  // .txt file above.
  lists.DicFiles = {"kaban", "empty", "nosuch", "folder"};
  const std::string root = book.root().string();
  const struct {
    std::size_t entry;
    bool ok;
    std::string text;  // or the error
  } cases[] = {
      {0, true, Cp1251("Кабан — дикая свинья.\r\n")},
      {1, true, ""},
      {2, false, "Cannot open file " + root + "/data/Term/nosuch.txt"},
      {3, false, "Cannot open file " + root + "/data/Term/folder.txt"},
      {4, false, "List index out of bounds (4)"},  // no name for the entry
      {99, false, "List index out of bounds (99)"},
  };
  for (const auto& c : cases) {
    // A marker that shows whether a failed read has changed the caller's text.
    std::string text = "untouched";
    std::string error;
    EXPECT_EQ(ReadDicArticle(BookDir(book.root()), lists, c.entry, text, error), c.ok) << c.entry;
    EXPECT_EQ(c.ok ? text : error, c.text) << c.entry;
    if (!c.ok) {
      EXPECT_EQ(text, "untouched");
    }
  }
}

TEST(DictionaryArticle, NameCannotLeaveTheBook) {
  TempBook outside;
  outside.Write("secret.txt", "x");
  TempBook book;
  book.Write("Data/term/a.txt", "a");
  DicLists lists;
  lists.DicWords = {"a"};
  // Two steps up leave Term and data, the third leaves the book's root, and the added .txt
  // completes secret.txt.
  const std::string climb = "../../../" + outside.root().filename().string() + "/secret";
  lists.DicFiles = {climb};
  std::string text;
  std::string error;
  EXPECT_FALSE(ReadDicArticle(BookDir(book.root()), lists, 0, text, error));
  EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace spravka
