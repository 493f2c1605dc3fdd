#include "cli/cli_query.h"

#include "app/book_lists.h"
#include "app/is_non_blank.h"

namespace spravka::cli {

int CommandMessages::BadUsage(std::string_view reason) const {
  context_.err << "spravka-cli " << name_ << ": " << reason << '\n' << usage_;
  return kBadUsage;
}

int CommandMessages::BookUnusable(std::string_view message) const {
  context_.err << "spravka-cli " << name_ << ": " << message << '\n';
  return kBookUnusable;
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
