/*
 * Turns a command's one positional argument into a query in the book's code page, and reports
 * failures on standard error. The query commands call ReadQuery before BookFolderUsable, so a bad
 * argument is reported before the book is looked at. BadUsage and BookUnusable return the exit
 * status, so a caller can report and return in one statement; ReadQuery just fills error and
 * leaves the reporting to its caller.
 */
#include "cli/cli_query.h"

#include "core/book/book_lists.h"
#include "core/book/is_non_blank.h"

#include <system_error>

namespace spravka::cli {

int CommandMessages::BadUsage(std::string_view reason) const {
  Report(reason);
  context_.err << "usage: spravka-cli " << name_ << ' ' << FindCommand(name_).synopsis << '\n';
  return kBadUsage;
}

int CommandMessages::BookUnusable(std::string_view message) const {
  Report(message);
  return kBookUnusable;
}

void CommandMessages::Report(std::string_view message) const {
  context_.err << "spravka-cli " << name_ << ": " << EscapedMessage(message) << '\n';
}

bool BookFolderUsable(const CommandMessages& messages, const std::filesystem::path& book) {
  std::error_code ec;
  // The error_code overload keeps a failed lookup from throwing. ec is not read, because the
  // status alone decides the result and the message.
  const auto status = std::filesystem::status(book, ec);
  if (std::filesystem::is_directory(status)) return true;
  messages.BookUnusable("the book folder " + book.string() +
                        (std::filesystem::exists(status) ? " is not a folder" : " does not exist"));
  return false;
}

std::optional<QueryWord> ReadQuery(const CliArgs& args, std::string_view noun, std::string_view missing,
                                   std::string& error) {
  const std::string the = "the " + std::string(noun);
  if (args.positional.empty()) {
    error = missing;
    return std::nullopt;
  }
  if (args.positional.size() > 1) {
    error = "give " + the + " as one argument (unexpected argument " + args.positional[1] + ")";
    return std::nullopt;
  }
  const std::string& typed = args.positional.front();
  if (!IsNonBlank(typed)) {
    error = the + " is blank";
    return std::nullopt;
  }
  if (!IsValidUtf8(typed)) {
    error = the + " is not valid UTF-8";
    return std::nullopt;
  }
  auto converted = Utf8ToCp1251(typed);
  // Valid UTF-8 that 1251 cannot hold is no usage error: the default QueryWord has matchable
  // false, so the command can end with kOk and no output.
  if (!converted) return QueryWord{};
  return QueryWord{std::move(*converted), true};
}

std::optional<std::string> ReadListFile(const CommandMessages& messages, const BookDir& book,
                                        std::string_view bookPath) {
  auto text = book.Read(bookPath, BookFileKind::List);
  if (!text) messages.BookUnusable(CannotOpenFileMessage(book, bookPath));
  return text;
}

}  // namespace spravka::cli
