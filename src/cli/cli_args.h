#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace spravka::cli {

// The arguments of one subcommand: --book DIR, flags without values, options
// with one value, and the positional words; "--" ends the options.
struct CliArgs {
  std::filesystem::path book;
  std::set<std::string> flags;
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::string> positional;

  bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
  std::optional<std::string> Value(const std::string& option) const;
};

struct ArgSpec {
  std::set<std::string> flags;         // e.g. "--word"
  std::set<std::string> valueOptions;  // e.g. "--sort"
};

// Nothing on bad usage, with the reason in error.
std::optional<CliArgs> ParseCliArgs(const std::vector<std::string>& args, const ArgSpec& argSpec,
                                    const std::filesystem::path& defaultBook, std::string& error);

}  // namespace spravka::cli
