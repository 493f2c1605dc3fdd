/*
 * Runs `cross`: reads the pattern, loads the crossword list's text and prints the lines that match
 * in one scan.
 */
#include "cli/cli_query.h"
#include "cli/list_text.h"
#include "core/book/data_paths.h"
#include "core/crossword/cross_search.h"

namespace spravka::cli {

int RunCross(const CliContext& context, const CliArgs& args) {
  const CommandMessages messages(context, "cross");
  std::string error;
  const auto pattern = ReadQuery(args, "pattern", "missing PATTERN", error);
  if (!pattern) return messages.BadUsage(error);

  if (!BookFolderUsable(messages, args.book)) return kBookUnusable;
  ListText words;
  if (!words.Load(messages, BookDir(args.book), DataPaths::CrossWords)) return kBookUnusable;
  // Tested only after the list has loaded, so a pattern that can match nothing still reports an
  // unusable book instead of ending in kOk.
  if (!pattern->matchable) return kOk;
  ListedLinePrinter printer(context.out);
  MatchCrossWordsInText(words.view(), CrossPattern(pattern->cp1251),
                        [&](std::int32_t index, std::string_view line) { printer.Add(index, line); });
  return kOk;
}

}  // namespace spravka::cli
