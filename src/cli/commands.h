#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_args.h"

namespace spravka::cli {

// Exit statuses shared by every subcommand.
enum ExitStatus : int { kOk = 0, kBookUnusable = 1, kBadUsage = 2, kOutputFailed = 3 };

struct CliContext {
  std::filesystem::path defaultBook;  // the book beside the executable
  std::ostream& out;
  std::ostream& err;
};

// One option, as the help shows it and as a shell completes it.
struct Option {
  const char* name;     // "--sort"
  char shortName;       // 'h' for -h, or 0
  const char* value;    // the value's name in the help ("M"), or nullptr for a flag
  const char* help;     // its lines in the help; the lines after the first are indented
  const char* choices;  // the values a shell offers, separated by spaces, or ""
  bool folder = false;  // the value names a folder
};

struct Command {
  const char* name;
  const char* synopsis;             // the arguments after "spravka-cli NAME"
  const char* summary;              // one line in the list of commands
  const char* help;                 // the lines after the usage line in NAME --help, before the options
  std::span<const Option> options;  // beside the --book and --help every command takes
  int (*run)(const CliContext& context, const CliArgs& args);
};

// The help, the parser and the shell completions are all made from these.
std::span<const Command> Commands();
// What comes before the command; --book and --help are taken after it as well.
std::span<const Option> GlobalOptions();
// The command of that name; it must exist.
const Command& FindCommand(std::string_view name);

// The whole tool: global options, the command, its options, and a check that
// everything printed was written.
int RunCli(const CliContext& context, const std::vector<std::string>& argv);

// Each subcommand, defined in its own file, with its arguments parsed.
int RunCheck(const CliContext& context, const CliArgs& args);
int RunToc(const CliContext& context, const CliArgs& args);
int RunDict(const CliContext& context, const CliArgs& args);
int RunArticle(const CliContext& context, const CliArgs& args);
int RunCross(const CliContext& context, const CliArgs& args);
int RunSearch(const CliContext& context, const CliArgs& args);

}  // namespace spravka::cli
