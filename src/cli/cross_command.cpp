#include "app/data_paths.h"
#include "cli/cli_query.h"
#include "cli/list_text.h"
#include "crossword/cross_search.h"

namespace spravka::cli {

int RunCross(const CliContext& context, const std::vector<std::string>& argv) {
  const CommandMessages messages(context, "cross", "usage: spravka-cli cross [--book DIR] PATTERN\n");
  std::string error;
  const auto args = ParseCliArgs(argv, {}, context.defaultBook, error);
  if (!args) return messages.BadUsage(error);
  const auto pattern = ReadQuery(*args, "pattern", "missing PATTERN", error);
  if (!pattern) return messages.BadUsage(error);

  ListText words;
  if (!words.Load(messages, BookDir(args->book), DataPaths::CrossWords)) return kBookUnusable;
  if (!pattern->matchable) return kOk;
  ListedLinePrinter printer(context.out);
  MatchCrossWordsInText(words.view(), CrossPattern(pattern->cp1251),
                        [&](std::int32_t index, std::string_view line) { printer.Add(index, line); });
  return kOk;
}

}  // namespace spravka::cli
