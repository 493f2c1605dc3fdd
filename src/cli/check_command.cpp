#include <algorithm>
#include <array>
#include <ostream>

#include "cli/book_checks.h"
#include "cli/cli_query.h"
#include "core/book/book_dir.h"

namespace spravka::cli {
namespace {

// Every check of `spravka-cli check`, in the order their reports appear.
constexpr std::array kChecks = {CheckConfig,     CheckContents, CheckLists,   CheckDicArticles,
                                CheckCrossPages, CheckSkin,     CheckPictures};

// A report quotes the book's own lines, which a broken book may make
// megabytes long: it is cut, at a character's start, to a readable length
// (the whole line, with its "spravka-cli check: ").
constexpr std::size_t kReportLength = 400 - std::string_view("spravka-cli check: ").size();

std::string_view Shortened(std::string_view problem, bool& cut) {
  cut = problem.size() > kReportLength;
  if (!cut) return problem;
  std::size_t end = kReportLength;
  while (end > 0 && (static_cast<unsigned char>(problem[end]) & 0xC0) == 0x80) --end;
  return problem.substr(0, end);
}

}  // namespace

int RunCheck(const CliContext& context, const CliArgs& args) {
  const CommandMessages messages(context, "check");
  if (!args.positional.empty()) return messages.BadUsage("unexpected argument " + args.positional.front());
  if (!BookFolderUsable(messages, args.book)) return kBookUnusable;
  const BookDir book(args.book);
  std::vector<std::string> problems;
  for (const BookCheck check : kChecks) check(book, problems);
  for (const std::string& problem : problems) {
    bool cut = false;
    const std::string shown = EscapedMessage(problem);
    const std::string_view line = Shortened(shown, cut);
    messages.Report(cut ? std::string(line) + "…" : std::string(line));
  }
  const bool sound = std::all_of(problems.begin(), problems.end(),
                                 [](const std::string& problem) { return problem.starts_with(kNote); });
  if (sound) context.out << "ok: " << EscapedMessage(book.root().string()) << '\n';
  return sound ? kOk : kBookUnusable;
}

}  // namespace spravka::cli
