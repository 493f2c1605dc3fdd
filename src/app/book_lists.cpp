/*
 * Fills the dictionary's and the crossword's lists from the book's files. LoadListFile handles one
 * file, and the two group loaders chain it with &&, so the order of the calls is the order of
 * loading and the message is that of the first failure.
 */
#include "app/book_lists.h"

#include "app/data_paths.h"
#include "app/list_file.h"

namespace spravka {

std::string CannotOpenFileMessage(const BookDir& book, std::string_view bookPath) {
  return "Cannot open file " + book.DisplayPath(bookPath);
}

bool LoadListFile(const BookDir& book, std::string_view bookPath, StringList& list, std::string& error,
                  ReadProblem* why) {
  // Cleared before the read, so that a failed reload leaves no entries of the previous load.
  list.clear();
  const auto text = book.Read(bookPath, BookFileKind::List, why);
  if (!text) {
    error = CannotOpenFileMessage(book, bookPath);
    return false;
  }
  list = SplitListLines(*text);
  return true;
}

bool LoadDicLists(const BookDir& book, DicLists& lists, std::string& error) {
  return LoadListFile(book, DataPaths::DicWords, lists.DicWords, error) &&
         LoadListFile(book, DataPaths::DicFiles, lists.DicFiles, error);
}

bool LoadCrossLists(const BookDir& book, CrossLists& lists, std::string& error) {
  return LoadListFile(book, DataPaths::CrossWords, lists.CrossWords, error) &&
         LoadListFile(book, DataPaths::CrossTexts, lists.CrossTexts, error) &&
         LoadListFile(book, DataPaths::CrossPages, lists.CrossPages, error);
}

}  // namespace spravka
