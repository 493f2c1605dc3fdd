#include <array>
#include <ostream>

#include "app/book_dir.h"
#include "cli/book_checks.h"
#include "cli/cli_args.h"
#include "cli/commands.h"

namespace spravka::cli {
namespace {

// Every check of `spravka-cli check`, in the order their reports appear.
constexpr std::array kChecks = {CheckConfig, CheckContents, CheckLists, CheckDicArticles, CheckCrossPages};

}  // namespace

int RunCheck(const CliContext& context, const std::vector<std::string>& argv) {
  std::string error;
  const auto args = ParseCliArgs(argv, {}, context.defaultBook, error);
  if (!args || !args->positional.empty()) {
    context.err << "spravka-cli check: " << (args ? "unexpected argument " + args->positional.front() : error)
                << "\nusage: spravka-cli check [--book DIR]\n";
    return kBadUsage;
  }
  const BookDir book(args->book);
  std::vector<std::string> problems;
  for (const BookCheck check : kChecks) check(book, problems);
  for (const std::string& problem : problems) context.err << problem << '\n';
  if (problems.empty()) context.out << "ok: " << book.root().string() << '\n';
  return problems.empty() ? kOk : kBookUnusable;
}

}  // namespace spravka::cli
