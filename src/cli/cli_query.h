#pragma once

// What the commands that take one query share: their messages, the query read
// as 1251, and the matching lines of a list file printed as the viewer numbers them.

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/book_dir.h"
#include "app/codepage.h"
#include "app/list_file.h"
#include "cli/cli_args.h"
#include "cli/commands.h"

namespace spravka::cli {

// Every line starts "spravka-cli NAME: ".
class CommandMessages {
 public:
  CommandMessages(const CliContext& context, std::string_view name, std::string_view usage)
      : context_(context), name_(name), usage_(usage) {}

  // The reason, then the usage line.
  int BadUsage(std::string_view reason) const;
  int BookUnusable(std::string_view message) const;

 private:
  const CliContext& context_;
  std::string_view name_;
  std::string_view usage_;  // "usage: spravka-cli NAME ...\n"
};

struct QueryWord {
  std::string cp1251;
  // False when 1251 cannot hold one of its characters: such a query matches nothing.
  bool matchable = false;
};

// The one positional argument: given, alone, not blank and well-formed UTF-8.
// noun names it in the reasons ("query"); missing is the reason when there is none.
std::optional<QueryWord> ReadQuery(const CliArgs& args, std::string_view noun, std::string_view missing,
                                   std::string& error);

// The list file read whole; nothing, after the message, when it cannot be read.
std::optional<std::string> ReadListFile(const CommandMessages& messages, const BookDir& book,
                                        std::string_view bookPath);

// One printed line: the entry's index, a TAB and the entry.
inline void AppendListLine(std::string& buffer, std::int32_t index, std::string_view line) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  buffer.append(digits, end);
  buffer += '\t';
  AppendCp1251AsUtf8(buffer, line);
  buffer += '\n';
}

// "INDEX<TAB>TEXT" in UTF-8 for each line that matches; the lines are scanned in
// place and numbered as the viewer's list numbers them.
template <typename Matches>
void PrintMatchingLines(std::ostream& out, std::string_view list, Matches&& matches) {
  constexpr std::size_t kFlushBytes = 1u << 16;
  std::string buffer;
  std::int32_t index = 0;
  ForEachListLine(list, [&](std::string_view line) {
    if (matches(line)) {
      AppendListLine(buffer, index, line);
      if (buffer.size() >= kFlushBytes) {
        out << buffer;
        buffer.clear();
      }
    }
    ++index;
  });
  out << buffer;
}

}  // namespace spravka::cli
