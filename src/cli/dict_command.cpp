#include "app/data_paths.h"
#include "cli/cli_query.h"
#include "dictionary/dictionary_search.h"

namespace spravka::cli {

int RunDict(const CliContext& context, const CliArgs& args) {
  const CommandMessages messages(context, "dict");
  std::string error;
  const auto query = ReadQuery(args, "query", "no query", error);
  if (!query) return messages.BadUsage(error);

  if (!BookFolderUsable(messages, args.book)) return kBookUnusable;
  const auto headwords = ReadListFile(messages, BookDir(args.book), DataPaths::DicWords);
  if (!headwords) return kBookUnusable;
  if (!query->matchable) return kOk;
  const std::string folded = FoldCase(query->cp1251);
  const bool onlyAtStart = !args.Has("--anywhere");
  PrintMatchingLines(context.out, *headwords,
                     [&](std::string_view headword) { return HeadwordMatches(headword, folded, onlyAtStart); });
  return kOk;
}

}  // namespace spravka::cli
