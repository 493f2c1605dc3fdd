#include <cstdint>
#include <ostream>
#include <string>

#include "app/book_dir.h"
#include "app/book_lists.h"
#include "app/codepage.h"
#include "app/data_paths.h"
#include "app/is_non_blank.h"
#include "app/list_file.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "crossword/cross_search.h"

namespace spravka::cli {
namespace {

void AppendUtf8(std::string& out, std::string_view cp1251) {
  for (const char c : cp1251) {
    const char16_t u = Cp1251ToUnicode(static_cast<unsigned char>(c));
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
}

}  // namespace

int RunCross(const CliContext& context, const std::vector<std::string>& argv) {
  std::string error;
  const auto args = ParseCliArgs(argv, {}, context.defaultBook, error);
  if (args && args->positional.size() != 1) {
    error = args->positional.empty() ? "missing PATTERN" : "unexpected argument " + args->positional[1];
  }
  if (!args || args->positional.size() != 1) {
    context.err << "spravka-cli cross: " << error << "\nusage: spravka-cli cross [--book DIR] PATTERN\n";
    return kBadUsage;
  }
  // A character that 1251 cannot hold is never blank and matches no word.
  const auto pattern = Utf8ToCp1251(args->positional.front());
  if (pattern && !IsNonBlank(*pattern)) {
    context.err << "spravka-cli cross: the pattern is blank\n";
    return kBadUsage;
  }
  const BookDir book(args->book);
  const auto path = book.Resolve(DataPaths::CrossWords);
  const auto text = path ? ReadWholeFile(*path) : std::nullopt;
  if (!text) {
    context.err << "spravka-cli cross: " << CannotOpenFileMessage(book, DataPaths::CrossWords) << '\n';
    return kBookUnusable;
  }
  if (!pattern) return kOk;
  // The lines are scanned in place, as the viewer's list would number them.
  const CrossPattern matcher(*pattern);
  std::string out;
  std::int32_t w = 0;
  ForEachListLine(*text, [&](std::string_view word) {
    if (matcher.Matches(word)) {
      out += std::to_string(w);
      out += '\t';
      AppendUtf8(out, word);
      out += '\n';
      if (out.size() >= (1u << 16)) {
        context.out << out;
        out.clear();
      }
    }
    ++w;
  });
  context.out << out;
  return kOk;
}

}  // namespace spravka::cli
