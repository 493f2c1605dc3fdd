#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace spravka::cli {

// The arguments of one subcommand: --book DIR (or --book=DIR), --help, flags
// without values, options with one value, and the positional words in their
// order. Options and words may come in any order; "--" ends the options.
struct CliArgs {
  std::filesystem::path book;
  bool help = false;
  std::set<std::string> flags;
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::string> positional;

  bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
  std::optional<std::string> Value(const std::string& option) const;
};

struct AcceptedOptions {
  std::set<std::string> flags;         // e.g. "--word"
  std::set<std::string> valueOptions;  // e.g. "--sort"
};

// Parsed with getopt_long. Nothing on bad usage, with the reason in error.
// {"--sort=2", "--word", "сад"} with flags {"--word"} and values {"--sort"}
//   -> flags {"--word"}, values {("--sort", "2")}, positional {"сад"}
std::optional<CliArgs> ParseCliArgs(const std::vector<std::string>& args, const AcceptedOptions& accepted,
                                    const std::filesystem::path& defaultBook, std::string& error);

// What comes before the command: --book DIR, -h/--help, -v/--version.
struct GlobalArgs {
  std::optional<std::filesystem::path> book;
  bool help = false;
  bool version = false;
  std::size_t commandAt = 0;  // index of the command in the arguments (== size when there is none)
};

std::optional<GlobalArgs> ParseGlobalArgs(const std::vector<std::string>& args, std::string& error);

}  // namespace spravka::cli
