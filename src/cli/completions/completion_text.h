#pragma once

// What the three shells' completions share: the table's names and help as
// words a shell script can hold.
#include <span>
#include <string>
#include <string_view>

#include "cli/commands.h"

namespace spravka::cli::completion {

inline constexpr const char* kMadeFrom = "made from spravka-cli's table of commands and options; do not edit.\n";

// The table's commands, and with withHelp "help COMMAND", which has no row.
inline std::string CommandNames(bool withHelp) {
  std::string names;
  for (const Command& command : Commands()) names += std::string(names.empty() ? "" : " ") + command.name;
  return withHelp ? names + " help" : names;
}

// The option's help on one line.
inline std::string OneLine(std::string_view help) {
  std::string line(help);
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

// A word in single quotes for sh, zsh and fish alike.
inline std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

inline std::string LongNames(std::span<const Option> options) {
  std::string names;
  for (const Option& option : options) names += std::string(names.empty() ? "" : " ") + option.name;
  return names;
}

// The options a command takes after its name: its own, --book and --help.
template <typename Visit>
void ForEachCommandOption(const Command& command, Visit visit) {
  for (const Option& option : GlobalOptions()) {
    if (std::string_view(option.name) != "--version") visit(option);
  }
  for (const Option& option : command.options) visit(option);
}

}  // namespace spravka::cli::completion
