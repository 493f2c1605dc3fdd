#include "cli/completions/completion_scripts.h"

#include <ostream>
#include <string>
#include <string_view>

#include "cli/commands.h"

namespace spravka::cli {
namespace {

constexpr const char* kMadeFrom = "made from spravka-cli's table of commands and options; do not edit.\n";

// The table's commands, and with withHelp "help COMMAND", which has no row.
std::string CommandNames(bool withHelp) {
  std::string names;
  for (const Command& command : Commands()) names += std::string(names.empty() ? "" : " ") + command.name;
  return withHelp ? names + " help" : names;
}

// The option's help on one line.
std::string OneLine(std::string_view help) {
  std::string line(help);
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

// A word in single quotes for sh, zsh and fish alike.
std::string Quoted(std::string_view text) {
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

std::string LongNames(std::span<const Option> options) {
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

// What a value option's value completes to, in bash.
void WriteBashValueCases(std::ostream& out) {
  const auto write = [&out](const Option& option) {
    if (!option.value) return;
    out << "    " << option.name << ")\n";
    if (option.folder) {
      out << "      compopt -o filenames 2>/dev/null\n"
          << "      mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n";
    } else if (*option.choices) {
      out << "      mapfile -t COMPREPLY < <(compgen -W " << Quoted(option.choices) << " -- \"$cur\")\n";
    }
    out << "      return\n"
        << "      ;;\n";
  };
  for (const Option& option : GlobalOptions()) write(option);
  for (const Command& command : Commands()) {
    for (const Option& option : command.options) write(option);
  }
}

}  // namespace

void WriteBashCompletion(std::ostream& out) {
  std::string globalValues;
  for (const Option& option : GlobalOptions()) {
    if (option.value) globalValues += std::string(globalValues.empty() ? "" : "|") + option.name;
  }
  out << "# bash completion for spravka-cli, " << kMadeFrom
      << "_spravka_cli() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
      << "  COMPREPLY=()\n"
      << "  # bash splits \"--sort=ti\" into \"--sort\", \"=\" and \"ti\".\n"
      << "  if [[ $cur == = ]]; then\n"
      << "    cur=\n"
      << "  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
      << "    prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
      << "  fi\n"
      << "  case $prev in\n";
  WriteBashValueCases(out);
  out << "  esac\n"
      << "\n"
      << "  # The command is the first word that is neither an option nor an option's value.\n"
      << "  local i=1 command= word after=0\n"
      << "  while ((i < COMP_CWORD)); do\n"
      << "    word=${COMP_WORDS[i]}\n"
      << "    if [[ -n $command ]]; then\n"
      << "      [[ $word == -- ]] && after=1\n"
      << "    else\n"
      << "      case $word in\n"
      << "        " << globalValues << ")\n"
      << "          [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))\n"
      << "          ((i++))\n"
      << "          ;;\n"
      << "        -* | =) ;;\n"
      << "        *) command=$word ;;\n"
      << "      esac\n"
      << "    fi\n"
      << "    ((i++))\n"
      << "  done\n"
      << "\n"
      << "  local words=\n"
      << "  case $command in\n"
      << "    '')\n"
      << "      if [[ $cur == -* ]]; then words=" << Quoted(LongNames(GlobalOptions()))
      << "; else words=" << Quoted(CommandNames(true)) << "; fi\n"
      << "      ;;\n"
      << "    help)\n"
      << "      [[ $prev == help ]] && words=" << Quoted(CommandNames(false)) << "\n"
      << "      ;;\n";
  for (const Command& command : Commands()) {
    std::string options;
    ForEachCommandOption(command, [&options](const Option& option) {
      options += std::string(options.empty() ? "" : " ") + option.name;
    });
    out << "    " << command.name << ")\n"
        << "      [[ $cur == -* && $after == 0 ]] && words=" << Quoted(options) << "\n"
        << "      ;;\n";
  }
  out << "  esac\n"
      << "  [[ -n $words ]] && mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
      << "  return 0\n"
      << "}\n"
      << "complete -F _spravka_cli spravka-cli\n";
}

namespace {

// zsh's _arguments: brackets and colons in a description are escaped.
std::string ZshDescription(std::string_view help) {
  std::string text;
  for (const char c : OneLine(help)) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

std::string ZshOptionSpec(const Option& option) {
  std::string spec;
  const std::string description = "[" + ZshDescription(option.help) + "]";
  if (option.shortName) {
    const std::string shortName = std::string("-") + option.shortName;
    spec = Quoted("(" + shortName + " " + option.name + ")") + "{" + shortName + "," + option.name + "}" +
           Quoted(description);
  } else {
    spec = Quoted(std::string(option.name) + (option.value ? "=" : "") + description);
  }
  if (option.value) {
    std::string action = option.folder ? "_path_files -/" : *option.choices ? "(" + std::string(option.choices) + ")" : " ";
    spec += Quoted(std::string(":") + option.value + ":" + action);
  }
  return spec;
}

std::string ZshCommandList() {
  std::string list;
  for (const Command& command : Commands()) {
    list += "    " + Quoted(std::string(command.name) + ":" + command.summary) + "\n";
  }
  return list + "    " + Quoted("help:a command's help") + "\n";
}

}  // namespace

void WriteZshCompletion(std::ostream& out) {
  out << "#compdef spravka-cli\n"
      << "# zsh completion for spravka-cli, " << kMadeFrom
      << "_spravka-cli() {\n"
      << "  local curcontext=$curcontext state line\n"
      << "  local -a commands=(\n"
      << ZshCommandList() << "  )\n"
      << "  _arguments -C -A '-*' \\\n";
  for (const Option& option : GlobalOptions()) out << "    " << ZshOptionSpec(option) << " \\\n";
  out << "    '1:command:->command' \\\n"
      << "    '*::argument:->argument' && return 0\n"
      << "  case $state in\n"
      << "    command) _describe -t commands command commands ;;\n"
      << "    argument)\n"
      << "      case ${words[1]} in\n"
      << "        help) (( CURRENT == 2 )) && _describe -t commands command commands ;;\n";
  for (const Command& command : Commands()) {
    out << "        " << command.name << ")\n"
        << "          _arguments -S";
    ForEachCommandOption(command, [&out](const Option& option) { out << " \\\n            " << ZshOptionSpec(option); });
    out << " \\\n            '*: :'\n"
        << "          ;;\n";
  }
  out << "      esac\n"
      << "      ;;\n"
      << "  esac\n"
      << "}\n"
      << "_spravka-cli \"$@\"\n";
}

namespace {

std::string FishOption(const Option& option, const std::string& condition) {
  std::string line = "complete -c spravka-cli -n " + Quoted(condition);
  if (option.shortName) line += std::string(" -s ") + option.shortName;
  line += std::string(" -l ") + (option.name + 2);
  if (option.folder) {
    line += " -x -a '(__fish_complete_directories)'";
  } else if (*option.choices) {
    line += " -x -a " + Quoted(option.choices);
  } else if (option.value) {
    line += " -x";
  }
  return line + " -d " + Quoted(OneLine(option.help)) + "\n";
}

}  // namespace

void WriteFishCompletion(std::ostream& out) {
  out << "# fish completion for spravka-cli, " << kMadeFrom
      << "# The command, the first word that is neither an option nor --book's value,\n"
      << "# and the words after it, one a line.\n"
      << "function __spravka_cli_command\n"
      << "    set -l words (commandline -opc)\n"
      << "    set -e words[1]\n"
      << "    while set -q words[1]\n"
      << "        switch $words[1]\n";
  for (const Option& option : GlobalOptions()) {
    if (option.value) {
      out << "            case " << option.name << "\n"
          << "                set words $words[3..-1]\n";
    }
  }
  out << "            case '-*'\n"
      << "                set words $words[2..-1]\n"
      << "            case '*'\n"
      << "                printf '%s\\n' $words\n"
      << "                return 0\n"
      << "        end\n"
      << "    end\n"
      << "    return 1\n"
      << "end\n"
      << "# The command is $argv[1], followed by at most $argv[2] words.\n"
      << "function __spravka_cli_command_is\n"
      << "    set -l words (__spravka_cli_command)\n"
      << "    and test \"$words[1]\" = $argv[1]\n"
      << "    and begin; not set -q argv[2]; or test (count $words) -le (math $argv[2] + 1); end\n"
      << "end\n"
      << "\n"
      << "complete -c spravka-cli -f\n";
  const std::string none = "not __spravka_cli_command >/dev/null";
  for (const Command& command : Commands()) {
    out << "complete -c spravka-cli -n " << Quoted(none) << " -a " << command.name << " -d "
        << Quoted(command.summary) << "\n";
  }
  out << "complete -c spravka-cli -n " << Quoted(none) << " -a help -d " << Quoted("a command's help") << "\n";
  for (const Command& command : Commands()) {
    out << "complete -c spravka-cli -n " << Quoted("__spravka_cli_command_is help 0") << " -a " << command.name
        << " -d " << Quoted(command.summary) << "\n";
  }
  for (const Option& option : GlobalOptions()) out << FishOption(option, none);
  for (const Command& command : Commands()) {
    const std::string in = std::string("__spravka_cli_command_is ") + command.name;
    ForEachCommandOption(command, [&](const Option& option) { out << FishOption(option, in); });
  }
}

}  // namespace spravka::cli
