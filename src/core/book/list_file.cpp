/*
 * Splits list files into entries and keeps them as one text buffer with an index of starting
 * offsets. FromText scans the text once, while push_back builds the same form entry by entry.
 * Copies share buffer and offsets until one of them is extended, when OwnText and OwnStarts make
 * private ones. A sparse list keeps fewer offsets and walks from the nearest one with NextStart,
 * so the scan, the walk and the length functions must agree on what a line break is.
 */
#include "core/book/list_file.h"

#include <algorithm>

#include "core/book/byte_search.h"
#include "core/book/codepage.h"

namespace spravka {

std::vector<std::string> SplitListLines(std::string_view text) {
  // Counting first spares the vector its regrowths on a list of a million lines.
  std::size_t count = 0;
  ForEachListLine(text, [&count](std::string_view) { ++count; });
  std::vector<std::string> lines;
  lines.reserve(count);
  ForEachListLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

ListLines ListLines::FromText(std::string text, Index index) {
  ListLines list;
  if (text.empty()) return list;
  if (text.size() > UINT32_MAX) return list;  // past what the offsets hold (lists stop far below): nothing kept
  list.buffer_ = std::make_shared<std::string>(std::move(text));
  // The view points into the string held by the shared pointer, not into a member, so it stays
  // valid when the list is copied or moved.
  list.text_ = *list.buffer_;
  const std::string_view bytes = list.text_;
  const std::size_t n = bytes.size();
  list.step_ = index == Index::Sparse ? kSparseStep : 1;
  auto starts = std::make_shared<std::vector<std::uint32_t>>();
  // A guess from short lines; what is left over is given back below.
  starts->reserve(n / (12 * list.step_) + 16);
  std::size_t count = 0;
  for (std::size_t start = 0; start < n; ++count) {
    // A sparse list records entries 0, 16, 32 and so on; entry i is then reached from starts[i /
    // step_].
    if (count % list.step_ == 0) starts->push_back(static_cast<std::uint32_t>(start));
    std::size_t end = FindEitherByte(bytes, start, '\r', '\n');  // 16 bytes a step
    if (end == std::string_view::npos) {
      // Leaving by break skips the loop's own increment, so an unterminated last line is counted
      // here.
      ++count;
      break;
    }
    // CR LF is one break: in "a\r\nb" the CR at 1 moves end to 2 and the next entry starts at 3. A
    // break at the very end makes start equal n, which ends the loop without another entry.
    if (bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  // Reallocates only for a real gain: with 1000 offsets kept, more than 314 unused slots are
  // needed.
  if (starts->capacity() - starts->size() > starts->size() / 4 + 64) starts->shrink_to_fit();
  list.starts_ = std::move(starts);
  list.count_ = count;
  return list;
}

std::size_t ListLines::LengthFrom(std::size_t start) const {
  const std::size_t end = FindEitherByte(text_, start, '\r', '\n');
  return (end == std::string_view::npos ? text_.size() : end) - start;
}

// Gives the text's size when no entry follows, so callers bound the walk by count_.
std::size_t ListLines::NextStart(std::size_t start) const {
  std::size_t end = FindEitherByte(text_, start, '\r', '\n');
  if (end == std::string_view::npos) return text_.size();
  if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ++end;
  return end + 1;
}

ListLines::ListLines(std::initializer_list<std::string_view> entries) {
  for (const std::string_view entry : entries) push_back(entry);
}

ListLines ListLines::FromEntries(std::span<const std::string> entries) {
  ListLines list;
  std::size_t total = 0;
  // The extra byte is the line feed push_back writes after each entry.
  for (const std::string& entry : entries) total += entry.size() + 1;
  list.OwnText().reserve(total);
  list.OwnStarts().reserve(entries.size());
  for (const std::string& entry : entries) list.push_back(entry);
  return list;
}

std::vector<std::uint32_t>& ListLines::OwnStarts() {
  if (!starts_) {
    starts_ = std::make_shared<std::vector<std::uint32_t>>();
  } else if (starts_.use_count() > 1) {
    starts_ = std::make_shared<std::vector<std::uint32_t>>(*starts_);  // shared with a copy: ours now
  }
  // The vector is const only through the pointer type; each one stored in starts_ is created
  // non-const, and here it has no other owner.
  return const_cast<std::vector<std::uint32_t>&>(*starts_);
}

std::string& ListLines::OwnText() {
  if (!buffer_) {
    buffer_ = std::make_shared<std::string>();
  } else if (buffer_.use_count() > 1) {
    buffer_ = std::make_shared<std::string>(*buffer_);  // shared with a copy: ours now
  }
  return *buffer_;
}

// The entry must not view this list's own text, which may move as it grows.
void ListLines::push_back(std::string_view entry) {
  std::vector<std::uint32_t>& starts = OwnStarts();
  std::string& text = OwnText();
  // A last entry without its break gets one, so that this one starts a line.
  if (count_ > 0 && text.back() != '\n' && text.back() != '\r') text.push_back('\n');
  // The offset is taken after any missing break was added and before count_ grows, so it is the
  // new entry's own start.
  if (count_ % step_ == 0) starts.push_back(static_cast<std::uint32_t>(text.size()));
  ++count_;
  text.append(entry);
  text.push_back('\n');
  // Appending may have moved the bytes, and OwnText may have switched buffers, so the view is
  // taken anew.
  text_ = text;
}

// Drops only this list's hold on the storage; copies keep theirs.
void ListLines::clear() {
  buffer_.reset();
  text_ = {};
  starts_.reset();
  count_ = 0;
  step_ = 1;
}

ListLines ListLines::Folded() const {
  ListLines folded;
  if (!text_.empty()) {
    folded.buffer_ = std::make_shared<std::string>(text_);
    FoldCaseInPlace(*folded.buffer_);
    folded.text_ = *folded.buffer_;
  }
  // The offsets still fit because folding replaces bytes one for one and leaves CR and LF alone. A
  // later push_back on either list copies them first.
  folded.starts_ = starts_;
  folded.count_ = count_;
  folded.step_ = step_;
  return folded;
}

std::size_t ListLines::EntryAt(std::size_t at, std::size_t from) const {
  if (!starts_) return 0;
  const std::vector<std::uint32_t>& starts = *starts_;
  if (step_ != 1) {
    // The last kept offset at or before `at`, then line by line.
    const auto kept = std::upper_bound(starts.begin(), starts.end(), at,
                                       [](std::size_t offset, std::uint32_t start) { return offset < start; });
    // If the last kept offset not past `at` is starts[2], the walk begins at entry 32.
    std::size_t i = kept == starts.begin() ? 0 : static_cast<std::size_t>(kept - starts.begin() - 1) * step_;
    std::size_t start = starts[i / step_];
    for (std::size_t next; i + 1 < count_ && (next = NextStart(start)) <= at; ++i) start = next;
    return i;
  }
  // Hits come in order and mostly close together: a few steps first.
  std::size_t i = from;
  // Here `from` must be an entry starting at or before `at`, as nothing looks back. With starts
  // {0, 3, 5, 6}, at 4 and from 0, the first step passes 3 and the second stops before 5, giving
  // entry 1.
  for (int step = 0; step < 8; ++step, ++i) {
    if (i + 1 >= starts.size() || starts[i + 1] > at) return i;
  }
  const auto it = std::upper_bound(starts.begin() + static_cast<std::ptrdiff_t>(from), starts.end(), at,
                                   [](std::size_t offset, std::uint32_t start) { return offset < start; });
  return it == starts.begin() ? 0 : static_cast<std::size_t>(it - starts.begin()) - 1;
}

std::size_t ListLines::HeldBytes() const {
  // Counts capacity, not size, and storage shared by two lists is counted in both.
  return (buffer_ ? buffer_->capacity() : 0) + (starts_ ? starts_->capacity() * sizeof(std::uint32_t) : 0);
}

bool operator==(const ListLines& a, const ListLines& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace spravka
