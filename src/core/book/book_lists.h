#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/book/book_dir.h"
#include "core/book/list_file.h"

namespace spravka {

class ListsGate;

using StringList = std::vector<std::string>;

// A list as its case-folded searches read it: the bytes and offsets of the
// list it was made from (shared with it, not copied), which the searches fold
// as they compare (a folded copy would cost as much again as the list), and
// each entry's length in a byte (up to 254; longer ones are measured), so
// that a scan by length reads one byte an entry.
//   FoldedList(FromText("Кот\r\nкит\n")) -> text "Кот\r\nкит\n", entries "Кот", "кит",
//   which a search for "кот" compares as "кот", "кит"
class FoldedList final {
 public:
  FoldedList() = default;
  explicit FoldedList(const ListLines& list);
  // A list file's text as read, split as ListLines splits it.
  static FoldedList FromListText(std::string_view text) { return FoldedList(ListLines::FromText(std::string(text))); }

  std::size_t size() const { return lines_.size(); }
  // The bytes as read, not folded.
  std::string_view text() const { return lines_.text(); }
  std::size_t StartOf(std::size_t i) const { return lines_.StartOf(i); }
  std::size_t LengthOf(std::size_t i) const {
    const std::uint8_t length = lengths_[i];
    return length < kLongEntry ? length : lines_.LengthOf(i);
  }
  std::string_view Entry(std::size_t i) const { return lines_[i]; }
  std::size_t EntryAt(std::size_t at, std::size_t from = 0) const { return lines_.EntryAt(at, from); }
  const ListLines& lines() const { return lines_; }

 private:
  static constexpr std::uint8_t kLongEntry = 255;
  ListLines lines_;
  std::vector<std::uint8_t> lengths_;
};

// The dictionary's parallel lists: headwords and their article file names.
// The lists only read entry by entry keep a sparse index.
struct DicLists {
  ListLines DicWords;
  ListLines DicFiles;
  FoldedList DicFolded;                      // DicWords as searched, made at load
  std::shared_ptr<const ListsGate> Loading;  // while read on another thread (WaitForLists)
};

// The crossword's parallel lists: words, texts to locate, page names.
struct CrossLists {
  ListLines CrossWords;
  ListLines CrossTexts;
  ListLines CrossPages;
  FoldedList CrossFolded;                    // CrossWords as searched, made at load
  std::shared_ptr<const ListsGate> Loading;  // while read on another thread (WaitForLists)
};

// Loads one list file: its bytes as read, split in one pass. On failure the
// list is left empty, the message names the file ("Cannot open file
// /book/data/Cfg/Lb.bs") and `why` says what was wrong.
bool LoadListFile(const BookDir& book, std::string_view bookPath, ListLines& list, std::string& error,
                  ReadProblem* why = nullptr, ListLines::Index index = ListLines::Index::EveryEntry);

std::string CannotOpenFileMessage(const BookDir& book, std::string_view bookPath);

// Load in the book's order and stop at the first file that cannot be read;
// lists loaded before it stay filled.
bool LoadDicLists(const BookDir& book, DicLists& lists, std::string& error);
bool LoadCrossLists(const BookDir& book, CrossLists& lists, std::string& error);

}  // namespace spravka
