/*
 * Loads the dictionary's and the crossword's parallel lists from the book and prepares their
 * headwords for case-folded search. Both loaders go through LoadListFile, which clears its list
 * first, so a failed load leaves no old entries behind.
 */
#include "core/book/book_lists.h"

#include <algorithm>

#include "core/book/data_paths.h"

namespace spravka {

FoldedList::FoldedList(const ListLines& list) : lines_(list) {
  lengths_.resize(lines_.size());
  for (std::size_t i = 0; i < lengths_.size(); ++i) {
    // Lengths are cut to fit a byte: 254 is stored as 254, but 255 and 3000 both as 255, which
    // sends FoldedList::LengthOf to the list itself.
    lengths_[i] = static_cast<std::uint8_t>(std::min<std::size_t>(lines_.LengthOf(i), kLongEntry));
  }
}

std::string CannotOpenFileMessage(const BookDir& book, std::string_view bookPath) {
  return "Cannot open file " + book.DisplayPath(bookPath);
}

bool LoadListFile(const BookDir& book, std::string_view bookPath, ListLines& list, std::string& error, ReadProblem* why,
                  ListLines::Index index) {
  list.clear();
  auto text = book.Read(bookPath, BookFileKind::List, why);
  if (!text) {
    error = CannotOpenFileMessage(book, bookPath);
    return false;
  }
  list = ListLines::FromText(std::move(*text), index);
  return true;
}

bool LoadDicLists(const BookDir& book, DicLists& lists, std::string& error) {
  const bool words = LoadListFile(book, DataPaths::DicWords, lists.DicWords, error);
  // Made even when the words failed to load, so that DicFolded matches the now empty DicWords
  // instead of an earlier list.
  lists.DicFolded = FoldedList(lists.DicWords);
  return words && LoadListFile(book, DataPaths::DicFiles, lists.DicFiles, error, nullptr, ListLines::Index::Sparse);
}

bool LoadCrossLists(const BookDir& book, CrossLists& lists, std::string& error) {
  const bool words = LoadListFile(book, DataPaths::CrossWords, lists.CrossWords, error);
  lists.CrossFolded = FoldedList(lists.CrossWords);
  return words &&
         LoadListFile(book, DataPaths::CrossTexts, lists.CrossTexts, error, nullptr, ListLines::Index::Sparse) &&
         LoadListFile(book, DataPaths::CrossPages, lists.CrossPages, error, nullptr, ListLines::Index::Sparse);
}

}  // namespace spravka
