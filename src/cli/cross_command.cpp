#include "app/data_paths.h"
#include "cli/cli_query.h"
#include "crossword/cross_search.h"

namespace spravka::cli {

int RunCross(const CliContext& context, const CliArgs& args) {
  const CommandMessages messages(context, "cross");
  std::string error;
  const auto pattern = ReadQuery(args, "pattern", "missing PATTERN", error);
  if (!pattern) return messages.BadUsage(error);

  if (!BookFolderUsable(messages, args.book)) return kBookUnusable;
  const auto words = ReadListFile(messages, BookDir(args.book), DataPaths::CrossWords);
  if (!words) return kBookUnusable;
  if (!pattern->matchable) return kOk;
  const CrossPattern matcher(pattern->cp1251);
  PrintMatchingLines(context.out, *words, [&](std::string_view word) { return matcher.Matches(word); });
  return kOk;
}

}  // namespace spravka::cli
