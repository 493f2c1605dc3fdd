#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/book/book_dir.h"

namespace spravka {

using StringList = std::vector<std::string>;

// A list folded once for its searches: every entry's case-folded bytes in one
// buffer, and where each entry lies in it. Searches scan the buffer instead
// of folding each entry again for every query.
//   FromListText("Кот\r\nкит\n") -> text "кот\r\nкит\n", entries {0, 3} and {5, 3}
class FoldedList final {
 public:
  struct Span {
    std::size_t start = 0;
    std::size_t length = 0;
  };
  // The entries of a loaded list, each followed by a line feed in the buffer.
  static FoldedList FromEntries(const StringList& list);
  // A list file's text as read, split as SplitListLines splits it; the
  // spans then also locate the entries in that text.
  static FoldedList FromListText(std::string_view text);

  std::size_t size() const { return spans_.size(); }
  std::string_view text() const { return text_; }
  const std::vector<Span>& spans() const { return spans_; }
  std::string_view Entry(std::size_t i) const {
    return std::string_view(text_).substr(spans_[i].start, spans_[i].length);
  }
  // The entry whose span holds byte offset `at` (or the entry before the gap
  // it falls in), searching from entry `from` on.
  std::size_t EntryAt(std::size_t at, std::size_t from = 0) const;

 private:
  std::string text_;
  std::vector<Span> spans_;
};

// The dictionary's parallel lists: headwords and their article file names.
struct DicLists {
  StringList DicWords;
  StringList DicFiles;
  FoldedList DicFolded;  // DicWords folded, made at load
};

// The crossword's parallel lists: words, texts to locate, page names.
struct CrossLists {
  StringList CrossWords;
  StringList CrossTexts;
  StringList CrossPages;
  FoldedList CrossFolded;  // CrossWords folded, made at load
};

// Loads one list file. On failure the list is left empty, the message names
// the file ("Cannot open file /book/data/Cfg/Lb.bs") and `why` says what was wrong.
bool LoadListFile(const BookDir& book, std::string_view bookPath, StringList& list, std::string& error,
                  ReadProblem* why = nullptr);

std::string CannotOpenFileMessage(const BookDir& book, std::string_view bookPath);

// Load in the book's order and stop at the first file that cannot be read;
// lists loaded before it stay filled.
bool LoadDicLists(const BookDir& book, DicLists& lists, std::string& error);
bool LoadCrossLists(const BookDir& book, CrossLists& lists, std::string& error);

}  // namespace spravka
