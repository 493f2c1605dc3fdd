#include <ostream>
#include <string>

#include "app/book_dir.h"
#include "app/book_lists.h"
#include "app/codepage.h"
#include "app/data_paths.h"
#include "app/is_non_blank.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "crossword/cross_search.h"

namespace spravka::cli {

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
  const std::string& utf8 = args->positional.front();
  // A character that 1251 cannot hold is never blank and matches no word.
  const auto pattern = Utf8ToCp1251(utf8);
  if (pattern && !IsNonBlank(*pattern)) {
    context.err << "spravka-cli cross: the pattern is blank\n";
    return kBadUsage;
  }
  const BookDir book(args->book);
  StringList words;
  if (!LoadListFile(book, DataPaths::CrossWords, words, error)) {
    context.err << "spravka-cli cross: " << error << '\n';
    return kBookUnusable;
  }
  if (!pattern) return kOk;
  GrowList<std::int32_t> hits(1000);
  FindCrossWords(*pattern, words, hits);
  std::string line;
  for (const std::int32_t w : hits) {
    line = std::to_string(w);
    line += '\t';
    line += Cp1251ToUtf8(words[static_cast<std::size_t>(w)]);
    line += '\n';
    context.out << line;
  }
  return kOk;
}

}  // namespace spravka::cli
