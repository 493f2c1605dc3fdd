#pragma once

// What the commands that take one query share: their messages, the query read
// as 1251, and the matching lines of a list file printed as the viewer numbers them.

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli_args.h"
#include "cli/cli_text.h"
#include "cli/commands.h"
#include "core/book/book_dir.h"
#include "core/book/codepage.h"
#include "core/book/list_file.h"

namespace spravka::cli {

// What a command says on standard error: every line starts "spravka-cli NAME: ",
// in English, with control characters escaped (cli_text.h).
class CommandMessages {
 public:
  CommandMessages(const CliContext& context, std::string_view name) : context_(context), name_(name) {}

  // The reason, then the usage line.
  int BadUsage(std::string_view reason) const;
  int BookUnusable(std::string_view message) const;
  // One line of a report that goes on.
  void Report(std::string_view message) const;

 private:
  const CliContext& context_;
  std::string_view name_;
};

// A book that is no folder cannot be read at all: said once, plainly (false).
bool BookFolderUsable(const CommandMessages& messages, const std::filesystem::path& book);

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
  AppendCp1251Field(buffer, line);
  buffer += '\n';
}

// "INDEX<TAB>TEXT" in UTF-8, TEXT escaped, for each line that matches; the lines are scanned in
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
