#include <ostream>
#include <string>
#include <string_view>

#include "app/book_dir.h"
#include "app/book_lists.h"
#include "app/codepage.h"
#include "app/data_paths.h"
#include "app/grow_array.h"
#include "app/is_non_blank.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "dictionary/dictionary_search.h"

namespace spravka::cli {
namespace {

constexpr const char* kDictUsage = "usage: spravka-cli dict [--book DIR] [--anywhere] QUERY\n";

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    if (b0 >= 0x80) {
      if ((b0 & 0xE0) == 0xC0)
        extra = 1;
      else if ((b0 & 0xF0) == 0xE0)
        extra = 2;
      else if ((b0 & 0xF8) == 0xF0)
        extra = 3;
      else
        return false;
    }
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += 1 + extra;
  }
  return true;
}

int DictUsageError(const CliContext& context, const std::string& reason) {
  context.err << "spravka-cli dict: " << reason << '\n' << kDictUsage;
  return kBadUsage;
}

}  // namespace

int RunDict(const CliContext& context, const std::vector<std::string>& argv) {
  std::string error;
  const auto args = ParseCliArgs(argv, {.flags = {"--anywhere"}, .valueOptions = {}}, context.defaultBook, error);
  if (!args) return DictUsageError(context, error);
  if (args->positional.size() != 1) {
    return DictUsageError(context, args->positional.empty() ? "no query" : "give the query as one argument");
  }
  const std::string& typed = args->positional.front();
  if (!IsNonBlank(typed)) return DictUsageError(context, "the query is blank");
  if (!IsValidUtf8(typed)) return DictUsageError(context, "the query is not valid UTF-8");
  const auto query = Utf8ToCp1251(typed);

  const BookDir book(args->book);
  StringList words;
  if (!LoadListFile(book, DataPaths::DicWords, words, error)) {
    context.err << "spravka-cli dict: " << error << '\n';
    return kBookUnusable;
  }
  // A character the book's code page cannot hold matches nothing.
  if (!query) return kOk;

  GrowList<std::int32_t> hits(1000);
  SearchDictionary(*query, words, !args->Has("--anywhere"), hits);
  std::string out;
  for (const std::int32_t entry : hits) {
    out += std::to_string(entry);
    out += '\t';
    out += Cp1251ToUtf8(words[static_cast<std::size_t>(entry)]);
    out += '\n';
  }
  context.out << out;
  return kOk;
}

}  // namespace spravka::cli
