#include <ostream>
#include <string>
#include <string_view>

#include "app/book_dir.h"
#include "app/book_lists.h"
#include "app/codepage.h"
#include "app/data_paths.h"
#include "app/is_non_blank.h"
#include "app/list_file.h"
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
  const auto path = book.Resolve(DataPaths::DicWords);
  const auto text = path ? ReadWholeFile(*path) : std::nullopt;
  if (!text) {
    context.err << "spravka-cli dict: " << CannotOpenFileMessage(book, DataPaths::DicWords) << '\n';
    return kBookUnusable;
  }
  // A character the book's code page cannot hold matches nothing.
  if (!query) return kOk;

  // The lines are scanned in place, numbered as the viewer's list numbers them.
  const std::string folded = FoldCase(*query);
  const bool onlyAtStart = !args->Has("--anywhere");
  std::string out;
  std::int32_t entry = 0;
  ForEachListLine(*text, [&](std::string_view headword) {
    if (HeadwordMatches(headword, folded, onlyAtStart)) {
      out += std::to_string(entry);
      out += '\t';
      AppendUtf8(out, headword);
      out += '\n';
      if (out.size() >= (1u << 16)) {
        context.out << out;
        out.clear();
      }
    }
    ++entry;
  });
  context.out << out;
  return kOk;
}

}  // namespace spravka::cli
