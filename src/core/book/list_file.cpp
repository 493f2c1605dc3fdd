#include "core/book/list_file.h"

#include <algorithm>

#include "core/search/count_in_page.h"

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

ListLines ListLines::FromText(std::string text) {
  ListLines list;
  list.text_ = std::move(text);
  const std::string_view bytes = list.text_;
  const std::size_t n = bytes.size();
  if (n == 0) return list;
  if (n > UINT32_MAX) {  // past what the offsets hold (lists stop far below): nothing kept
    list.text_.clear();
    return list;
  }
  auto starts = std::make_shared<std::vector<std::uint32_t>>();
  // A guess from short lines; what is left over is given back below.
  starts->reserve(n / 12 + 16);
  for (std::size_t start = 0; start < n;) {
    starts->push_back(static_cast<std::uint32_t>(start));
    std::size_t end = FindEitherByte(bytes, start, '\r', '\n');  // 16 bytes a step
    if (end == std::string_view::npos) break;
    if (bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  if (starts->capacity() - starts->size() > starts->size() / 4 + 64) starts->shrink_to_fit();
  list.starts_ = std::move(starts);
  return list;
}

ListLines::ListLines(std::initializer_list<std::string_view> entries) {
  for (const std::string_view entry : entries) push_back(entry);
}

ListLines ListLines::FromEntries(std::span<const std::string> entries) {
  ListLines list;
  std::size_t total = 0;
  for (const std::string& entry : entries) total += entry.size() + 1;
  list.text_.reserve(total);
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
  return const_cast<std::vector<std::uint32_t>&>(*starts_);
}

void ListLines::push_back(std::string_view entry) {
  std::vector<std::uint32_t>& starts = OwnStarts();
  // A last entry without its break gets one, so that this one starts a line.
  if (!starts.empty() && text_.back() != '\n' && text_.back() != '\r') text_.push_back('\n');
  starts.push_back(static_cast<std::uint32_t>(text_.size()));
  text_.append(entry);
  text_.push_back('\n');
}

void ListLines::clear() {
  text_.clear();
  starts_.reset();
}

ListLines ListLines::Folded() const {
  ListLines folded;
  folded.text_ = text_;
  FoldInPlace(folded.text_.data(), folded.text_.size());
  folded.starts_ = starts_;
  return folded;
}

std::size_t ListLines::EntryAt(std::size_t at, std::size_t from) const {
  if (!starts_) return 0;
  const std::vector<std::uint32_t>& starts = *starts_;
  // Hits come in order and mostly close together: a few steps first.
  std::size_t i = from;
  for (int step = 0; step < 8; ++step, ++i) {
    if (i + 1 >= starts.size() || starts[i + 1] > at) return i;
  }
  const auto it = std::upper_bound(starts.begin() + static_cast<std::ptrdiff_t>(from), starts.end(), at,
                                   [](std::size_t offset, std::uint32_t start) { return offset < start; });
  return it == starts.begin() ? 0 : static_cast<std::size_t>(it - starts.begin()) - 1;
}

std::size_t ListLines::HeldBytes() const {
  return text_.capacity() + (starts_ ? starts_->capacity() * sizeof(std::uint32_t) : 0);
}

bool operator==(const ListLines& a, const ListLines& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace spravka
