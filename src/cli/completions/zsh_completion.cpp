/*
 * Prints the zsh completion function for spravka-cli. An outer _arguments call handles the global
 * options and the command's name, and leaves the rest to a `case` on its state, where each command
 * has an _arguments call of its own. Both levels take their option specs from the same helper, so
 * quoting and escaping are settled in one place.
 */
#include <ostream>
#include <string>
#include <string_view>

#include "cli/completions/completion_scripts.h"
#include "cli/completions/completion_text.h"

namespace spravka::cli {
namespace {

using namespace completion;

// zsh's _arguments: brackets and colons in a description are escaped.
std::string ZshDescription(std::string_view help) {
  // The escaping is for _arguments, which would end the description at a bare "]". Quoting for the
  // shell is a separate layer that the caller adds afterwards.
  std::string text;
  for (const char c : OneLine(help)) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

// One option's spec. With the short name x and the long name --xyz it is '(-x
// --xyz)'{-x,--xyz}'[help]'. The parentheses stop either form being offered once the other is
// given. The braces stay outside the quotes so that zsh expands them into two specs.
std::string ZshOptionLine(const Option& option) {
  std::string line;
  const std::string description = "[" + ZshDescription(option.help) + "]";
  if (option.shortName) {
    const std::string shortName = std::string("-") + option.shortName;
    line = Quoted("(" + shortName + " " + option.name + ")") + "{" + shortName + "," + option.name + "}" +
           Quoted(description);
  } else {
    // The "=" lets the value follow either in the same word or as the next one.
    line = Quoted(std::string(option.name) + (option.value ? "=" : "") + description);
  }
  // The value's part is ":name:action". Choices become a list in parentheses, and a single space
  // means that a value is required but nothing can be offered for it.
  if (option.value) {
    std::string action = option.folder     ? "_path_files -/"
                         : *option.choices ? "(" + std::string(option.choices) + ")"
                                           : " ";
    line += Quoted(std::string(":") + option.value + ":" + action);
  }
  return line;
}

// _describe splits each entry at its first colon, so a summary may contain colons but a command's
// name may not.
std::string ZshCommandList() {
  std::string list;
  for (const Command& command : Commands()) {
    list += "    " + Quoted(std::string(command.name) + ":" + command.summary) + "\n";
  }
  return list + "    " + Quoted("help:a command's help") + "\n";
}

}  // namespace

void WriteZshCompletion(std::ostream& out) {
  // _arguments sets state and line and, with -C, changes curcontext, so all three are local to the
  // function. -A '-*' ends the offer of global options at the first word that is not an option.
  out << "#compdef spravka-cli\n"
      << "# zsh completion for spravka-cli, " << kMadeFrom << "_spravka-cli() {\n"
      << "  local curcontext=$curcontext state line\n"
      << "  local -a commands=(\n"
      << ZshCommandList() << "  )\n"
      << "  _arguments -C -A '-*' \\\n";
  for (const Option& option : GlobalOptions()) out << "    " << ZshOptionLine(option) << " \\\n";
  // The two colons after the star narrow words and CURRENT to the arguments alone. So words[1] is
  // the command below, and CURRENT == 2 is the word right after help.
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
    // Each option writes the line continuation before itself, so the list may have any length and
    // the closing '*: :' ends the shell command. That last spec accepts further words without
    // offering anything.
    ForEachCommandOption(command,
                         [&out](const Option& option) { out << " \\\n            " << ZshOptionLine(option); });
    out << " \\\n            '*: :'\n"
        << "          ;;\n";
  }
  // zsh loads the file as the body of the function on first use, so the script has to call the
  // function it has just defined, or the first completion would give nothing.
  out << "      esac\n"
      << "      ;;\n"
      << "  esac\n"
      << "}\n"
      << "_spravka-cli \"$@\"\n";
}

}  // namespace spravka::cli
