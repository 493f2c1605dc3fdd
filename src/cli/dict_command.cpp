#include "cli/cli_query.h"
#include "cli/list_text.h"
#include "core/book/data_paths.h"
#include "core/dictionary/dictionary_search.h"

namespace spravka::cli {

int RunDict(const CliContext& context, const CliArgs& args) {
  const CommandMessages messages(context, "dict");
  std::string error;
  const auto query = ReadQuery(args, "query", "no query", error);
  if (!query) return messages.BadUsage(error);

  if (!BookFolderUsable(messages, args.book)) return kBookUnusable;
  ListText headwords;
  if (!headwords.Load(messages, BookDir(args.book), DataPaths::DicWords)) return kBookUnusable;
  if (!query->matchable) return kOk;
  // One scan of the file's text, folded on the fly; the lines print as they stand.
  ListedLinePrinter printer(context.out);
  MatchHeadwordsInText(headwords.view(), FoldCase(query->cp1251), !args.Has("--anywhere"),
                       [&](std::int32_t index, std::string_view line) { printer.Add(index, line); });
  return kOk;
}

}  // namespace spravka::cli
