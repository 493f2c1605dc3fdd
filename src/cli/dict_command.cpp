#include "app/book_lists.h"
#include "app/data_paths.h"
#include "app/grow_array.h"
#include "cli/cli_query.h"
#include "dictionary/dictionary_search.h"

namespace spravka::cli {

int RunDict(const CliContext& context, const std::vector<std::string>& argv) {
  const CommandMessages messages(context, "dict", "usage: spravka-cli dict [--book DIR] [--anywhere] QUERY\n");
  std::string error;
  const auto args = ParseCliArgs(argv, {.flags = {"--anywhere"}, .valueOptions = {}}, context.defaultBook, error);
  if (!args) return messages.BadUsage(error);
  const auto query = ReadQuery(*args, "query", "no query", error);
  if (!query) return messages.BadUsage(error);

  const auto headwords = ReadListFile(messages, BookDir(args->book), DataPaths::DicWords);
  if (!headwords) return kBookUnusable;
  if (!query->matchable) return kOk;
  // The list folded once and scanned whole; the lines are printed as they stand.
  GrowList<std::int32_t> hits(1000);
  MatchHeadwords(FoldedList::FromListText(*headwords), FoldCase(query->cp1251), !args->Has("--anywhere"), hits);
  PrintListedLines(context.out, *headwords, hits);
  return kOk;
}

}  // namespace spravka::cli
