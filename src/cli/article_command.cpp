/*
 * Prints the article of one dictionary headword, picked by its index in the headword list.
 * RunArticle settles the form of the arguments before it touches the book, so a mistyped index is
 * bad usage whatever the folder holds. The lists are loaded next because the index can only be
 * checked against their length, and the first step that fails ends the command with its message.
 */
#include <charconv>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_query.h"
#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "core/book/codepage.h"
#include "core/dictionary/dictionary_article.h"

namespace spravka::cli {
namespace {

// The whole text must be digits: "12x" leaves ptr short of the end, "-1" fails at its sign, and a
// number too big for size_t sets ec.
std::optional<std::size_t> ParseIndex(const std::string& text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

int RunArticle(const CliContext& context, const CliArgs& args) {
  const CommandMessages messages(context, "article");
  std::string error;
  if (args.positional.size() != 1) {
    return messages.BadUsage(args.positional.empty() ? "no index" : "give one index");
  }
  const auto index = ParseIndex(args.positional.front());
  if (!index) return messages.BadUsage("the index is not a number: " + args.positional.front());

  if (!BookFolderUsable(messages, args.book)) return kBookUnusable;
  const BookDir book(args.book);
  DicLists lists;
  if (!LoadDicLists(book, lists, error)) return messages.BookUnusable(error);
  // Indexes start at 0: with 3 headwords, 2 is the last and 3 is refused.
  if (*index >= lists.DicWords.size()) {
    return messages.BadUsage("no headword " + std::to_string(*index) + " (the dictionary has " +
                             std::to_string(lists.DicWords.size()) + ")");
  }
  std::string text;
  if (!ReadDicArticle(book, lists, *index, text, error)) return messages.BookUnusable(error);
  std::string shown;
  AppendCp1251Body(shown, text);
  context.out << shown;
  return kOk;
}

}  // namespace spravka::cli
