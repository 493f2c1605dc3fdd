#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace spravka {

// Calls visit(line) for every entry of a list file, by the rules of
// SplitListLines, without copying the lines.
template <typename Visit>
void ForEachListLine(std::string_view text, Visit&& visit) {
  std::size_t start = 0;
  const std::size_t n = text.size();
  while (start < n) {
    std::size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    visit(text.substr(start, end - start));
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

// Lines end with CR LF, LF or CR; a break at the very end adds no entry; an
// empty line in the middle is an empty entry. Entries are not trimmed.
// "a\r\nb\n\nc\r" -> {"a", "b", "", "c"}
std::vector<std::string> SplitListLines(std::string_view text);

// The entries of a list file as it is kept: the file's bytes in one buffer
// and the 32-bit offset where each entry starts (a list is at most 128 MB),
// split in one pass by the rules of SplitListLines. An entry ends before the
// line break ahead of the next entry's start (or at the buffer's end), so
// no lengths are stored. A copy shares the buffer and the offsets (each is
// copied only when a copy adds an entry); Folded() shares the offsets.
//   FromText("a\r\nb\n\nc") -> text "a\r\nb\n\nc", starts {0, 3, 5, 6}, entries {"a", "b", "", "c"}
// A list only ever read entry by entry (an article's file, a crossword's page)
// may keep the offset of every 16th entry only, and find the others by
// stepping over at most 15 lines.
class ListLines final {
 public:
  enum class Index { EveryEntry, Sparse };
  static constexpr std::size_t kSparseStep = 16;

  ListLines() = default;
  // Takes a list file's text as read (named, so that braces around a string
  // never pick it instead of the list of entries below).
  static ListLines FromText(std::string text, Index index = Index::EveryEntry);
  // Entries one by one (none holding a line break), each then ends with a line feed.
  ListLines(std::initializer_list<std::string_view> entries);
  static ListLines FromEntries(std::span<const std::string> entries);
  void push_back(std::string_view entry);
  void clear();

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::size_t StartOf(std::size_t i) const {
    if (step_ == 1) return (*starts_)[i];
    std::size_t start = (*starts_)[i / step_];
    for (std::size_t k = i % step_; k > 0; --k) start = NextStart(start);
    return start;
  }
  std::size_t LengthOf(std::size_t i) const { return step_ == 1 ? IndexedLength(i) : LengthFrom(StartOf(i)); }
  std::string_view operator[](std::size_t i) const {
    if (step_ == 1) return std::string_view(text_).substr((*starts_)[i], IndexedLength(i));
    const std::size_t start = StartOf(i);
    return std::string_view(text_).substr(start, LengthFrom(start));
  }
  // Entry k, or "" when there is none (k < 0 or past the end).
  std::string_view AtOrEmpty(std::int64_t k) const {
    return k >= 0 && static_cast<std::size_t>(k) < size() ? (*this)[static_cast<std::size_t>(k)] : std::string_view();
  }
  std::string_view text() const { return text_; }
  // The offsets kept: every entry's, or every kSparseStep-th entry's.
  std::span<const std::uint32_t> starts() const {
    return starts_ ? std::span<const std::uint32_t>(*starts_) : std::span<const std::uint32_t>();
  }

  // The same entries with every byte case-folded (1251), sharing the offsets.
  ListLines Folded() const;
  // The entry whose line holds byte offset `at` (the last one starting at or
  // before it), searching from entry `from` on (a sparse list starts afresh).
  std::size_t EntryAt(std::size_t at, std::size_t from = 0) const;
  // The heap this list holds, shared or not: its buffer and its offsets.
  std::size_t HeldBytes() const;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    Iterator() = default;
    Iterator(const ListLines* list, std::size_t i) : list_(list), i_(i) {}
    std::string_view operator*() const { return (*list_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++i_;
      return was;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const ListLines* list_ = nullptr;
    std::size_t i_ = 0;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }

  // The same entries, whatever the line breaks.
  friend bool operator==(const ListLines& a, const ListLines& b);

 private:
  std::vector<std::uint32_t>& OwnStarts();
  std::string& OwnText();  // refresh text_ after changing it
  std::size_t IndexedLength(std::size_t i) const {
    const std::size_t start = (*starts_)[i];
    std::size_t end = i + 1 < count_ ? (*starts_)[i + 1] : text_.size();
    if (end > start && text_[end - 1] == '\n') --end;
    if (end > start && text_[end - 1] == '\r') --end;
    return end - start;
  }
  // The entry's length up to its break, and where the entry after it starts.
  std::size_t LengthFrom(std::size_t start) const;
  std::size_t NextStart(std::size_t start) const;

  std::shared_ptr<std::string> buffer_;  // shared with copies: never changed while shared
  std::string_view text_;                // all of *buffer_
  std::shared_ptr<const std::vector<std::uint32_t>> starts_;
  std::size_t count_ = 0;
  std::size_t step_ = 1;  // entries from one kept offset to the next
};

}  // namespace spravka
