#include "app/book_lists.h"
#include "app/data_paths.h"
#include "app/grow_array.h"
#include "cli/cli_query.h"
#include "crossword/cross_search.h"

namespace spravka::cli {

int RunCross(const CliContext& context, const std::vector<std::string>& argv) {
  const CommandMessages messages(context, "cross", "usage: spravka-cli cross [--book DIR] PATTERN\n");
  std::string error;
  const auto args = ParseCliArgs(argv, {}, context.defaultBook, error);
  if (!args) return messages.BadUsage(error);
  const auto pattern = ReadQuery(*args, "pattern", "missing PATTERN", error);
  if (!pattern) return messages.BadUsage(error);

  const auto words = ReadListFile(messages, BookDir(args->book), DataPaths::CrossWords);
  if (!words) return kBookUnusable;
  if (!pattern->matchable) return kOk;
  GrowList<std::int32_t> hits(1000);
  MatchCrossWords(FoldedList::FromListText(*words), CrossPattern(pattern->cp1251), hits);
  PrintListedLines(context.out, *words, hits);
  return kOk;
}

}  // namespace spravka::cli
