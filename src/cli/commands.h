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

struct Command {
  const char* name;
  const char* synopsis;  // the arguments after "spravka-cli NAME"
  const char* summary;   // one line in the list of commands
  const char* help;      // the lines after the usage line in NAME --help
  const char* flags;     // options without a value, separated by spaces
  const char* values;    // options with one value
  int (*run)(const CliContext& context, const CliArgs& args);
};

std::span<const Command> Commands();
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
