#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli_query.h"
#include "core/book/mapped_file.h"

namespace spravka::cli {

// A list file's text for one scan: mapped where it can be (no copy of a
// large list), else read as ReadListFile reads it, with its message on failure.
class ListText final {
 public:
  // Within the size limit of a list file.
  static constexpr std::size_t kMaxMappedBytes = std::size_t{128} << 20;

  bool Load(const CommandMessages& messages, const BookDir& book, std::string_view bookPath);
  std::string_view view() const { return view_; }

 private:
  MappedFile mapped_;
  std::optional<std::string> read_;
  std::string_view view_;
};

// The matching lines, printed as PrintMatchingLines prints them, in blocks.
class ListedLinePrinter final {
 public:
  explicit ListedLinePrinter(std::ostream& out) : out_(out) {}
  ~ListedLinePrinter() { out_ << buffer_; }
  ListedLinePrinter(const ListedLinePrinter&) = delete;
  ListedLinePrinter& operator=(const ListedLinePrinter&) = delete;

  void Add(std::int32_t index, std::string_view line) {
    AppendListLine(buffer_, index, line);
    if (buffer_.size() >= (1u << 16)) {
      out_ << buffer_;
      buffer_.clear();
    }
  }

 private:
  std::ostream& out_;
  std::string buffer_;
};

}  // namespace spravka::cli
