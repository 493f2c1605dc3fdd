#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace spravka::cli {

// Exit statuses shared by every subcommand.
enum ExitStatus : int { kOk = 0, kBookUnusable = 1, kBadUsage = 2 };

struct CliContext {
  std::filesystem::path defaultBook;  // the book beside the executable
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  const char* name;
  const char* usage;  // the arguments after the name
  const char* summary;
  int (*run)(const CliContext& context, const std::vector<std::string>& args);
};

std::span<const Command> Commands();

int RunCli(const CliContext& context, const std::vector<std::string>& argv);

// Each subcommand, defined in its own file.
int RunCheck(const CliContext& context, const std::vector<std::string>& args);
int RunToc(const CliContext& context, const std::vector<std::string>& args);
int RunDict(const CliContext& context, const std::vector<std::string>& args);
int RunArticle(const CliContext& context, const std::vector<std::string>& args);
int RunCross(const CliContext& context, const std::vector<std::string>& args);
int RunSearch(const CliContext& context, const std::vector<std::string>& args);

}  // namespace spravka::cli
