#include "cli/commands.h"

#include <array>
#include <ostream>

namespace spravka::cli {
namespace {

constexpr std::array kCommands = {
    Command{"check", "[--book DIR]", "check the book's configuration, lists and files", RunCheck},
    Command{"toc", "[--book DIR]",
            "the contents, one line per line of the file: INDEX<TAB>DEPTH<TAB>KIND<TAB>TITLE<TAB>FILE", RunToc},
    Command{"dict", "[--book DIR] [--anywhere] QUERY",
            "headwords starting with QUERY (anywhere with --anywhere): INDEX<TAB>HEADWORD", RunDict},
    Command{"article", "[--book DIR] INDEX", "the dictionary article of headword INDEX", RunArticle},
    Command{"cross", "[--book DIR] PATTERN", "crossword words matching PATTERN ('+' is any one letter)", RunCross},
    Command{"search", "[--book DIR] [--word] [--case] [--sort M] QUERY",
            "full-text search of every page: TOPIC, COUNT and TITLE per line, in the results list's order (M: 0 "
            "count down, 1 count up, 2 title up, 3 title down)",
            RunSearch},
};

void PrintUsage(std::ostream& err) {
  err << "usage: spravka-cli COMMAND [--book DIR] [--] ARGS\n";
  for (const Command& command : kCommands) {
    err << "  " << command.name << ' ' << command.usage << "\n      " << command.summary << '\n';
  }
}

}  // namespace

std::span<const Command> Commands() { return kCommands; }

int RunCli(const CliContext& context, const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0] == "--help" || argv[0] == "-h") {
    PrintUsage(context.err);
    return argv.empty() ? kBadUsage : kOk;
  }
  for (const Command& command : kCommands) {
    if (argv[0] == command.name) return command.run(context, std::vector<std::string>(argv.begin() + 1, argv.end()));
  }
  context.err << "spravka-cli: unknown command " << argv[0] << '\n';
  PrintUsage(context.err);
  return kBadUsage;
}

}  // namespace spravka::cli
