/*
 * Builds the word lists that searches run over and loads them from the book. Each list is read
 * whole, split into entries, and folded into one buffer with a span per entry. A search then scans
 * the buffer once and turns a hit's byte offset back into an entry number with EntryAt. Folding
 * works in place and keeps every length, so spans taken before it stay valid after it.
 */
#include "core/book/book_lists.h"

#include <algorithm>

#include "core/book/data_paths.h"
#include "core/book/list_file.h"
#include "core/search/count_in_page.h"

namespace spravka {

FoldedList FoldedList::FromEntries(const StringList& list) {
  FoldedList folded;
  std::size_t total = 0;
  // The extra byte per entry is its line feed, which keeps a match from running across two
  // neighbouring entries.
  for (const std::string& entry : list) total += entry.size() + 1;
  folded.text_.reserve(total);
  folded.spans_.reserve(list.size());
  for (const std::string& entry : list) {
    // The span is taken before the append, so the buffer's size is still this entry's start:
    // entries of 3 and 3 bytes get {0, 3} and {4, 3}.
    folded.spans_.push_back({folded.text_.size(), entry.size()});
    folded.text_ += entry;
    folded.text_ += '\n';
  }
  FoldInPlace(folded.text_.data(), folded.text_.size());
  return folded;
}

FoldedList FoldedList::FromListText(std::string_view text) {
  FoldedList folded;
  folded.text_.assign(text);
  FoldInPlace(folded.text_.data(), folded.text_.size());
  // The lines as ForEachListLine splits them, found 16 bytes a step.
  const std::size_t n = text.size();
  folded.spans_.reserve(n / 16);
  for (std::size_t start = 0; start < n;) {
    std::size_t end = FindEitherByte(text, start, '\r', '\n');
    if (end == std::string_view::npos) end = n;
    folded.spans_.push_back({start, end - start});
    // Steps onto the LF of a CR LF pair; otherwise the next round would see an empty entry between
    // the two.
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return folded;
}

// Never answers below `from`, so a caller passing the previous hit's entry must ask for offsets in
// rising order.
std::size_t FoldedList::EntryAt(std::size_t at, std::size_t from) const {
  // Hits come in order and mostly close together: a few steps first.
  std::size_t i = from;
  for (int step = 0; step < 8; ++step, ++i) {
    if (i + 1 >= spans_.size() || spans_[i + 1].start > at) return i;
  }
  // Binary search for the first span starting after `at`; the entry just before it is the answer.
  const auto it = std::upper_bound(spans_.begin() + static_cast<std::ptrdiff_t>(from), spans_.end(), at,
                                   [](std::size_t offset, const Span& span) { return offset < span.start; });
  return it == spans_.begin() ? 0 : static_cast<std::size_t>(it - spans_.begin()) - 1;
}

std::string CannotOpenFileMessage(const BookDir& book, std::string_view bookPath) {
  return "Cannot open file " + book.DisplayPath(bookPath);
}

bool LoadListFile(const BookDir& book, std::string_view bookPath, StringList& list, std::string& error,
                  ReadProblem* why) {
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
  const bool words = LoadListFile(book, DataPaths::DicWords, lists.DicWords, error);
  // Folded even after a failed read: the list is empty then, so no spans of an earlier load
  // remain.
  lists.DicFolded = FoldedList::FromEntries(lists.DicWords);
  // The short circuit keeps `error` naming the first file that failed.
  return words && LoadListFile(book, DataPaths::DicFiles, lists.DicFiles, error);
}

bool LoadCrossLists(const BookDir& book, CrossLists& lists, std::string& error) {
  const bool words = LoadListFile(book, DataPaths::CrossWords, lists.CrossWords, error);
  lists.CrossFolded = FoldedList::FromEntries(lists.CrossWords);
  return words && LoadListFile(book, DataPaths::CrossTexts, lists.CrossTexts, error) &&
         LoadListFile(book, DataPaths::CrossPages, lists.CrossPages, error);
}

}  // namespace spravka
