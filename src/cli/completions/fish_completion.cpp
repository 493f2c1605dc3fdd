/*
 * Prints the fish script that completes spravka-cli: two fish functions first, then `complete`
 * lines whose -n conditions call them. The functions work out from the words before the cursor
 * whether a command has been given and which one. Command names and the global options hang on
 * there being none yet, the per-command options on a certain one. The conditions are plain text,
 * so a function renamed in the script must be renamed in them too.
 */
#include <ostream>
#include <string>
#include <string_view>

#include "cli/completions/completion_scripts.h"
#include "cli/completions/completion_text.h"

namespace spravka::cli {
namespace {

using namespace completion;

std::string FishOption(const Option& option, const std::string& condition) {
  std::string line = "complete -c spravka-cli -n " + Quoted(condition);
  if (option.shortName) line += std::string(" -s ") + option.shortName;
  // fish takes the long name without its dashes, so two characters are skipped: "--book" gives "
  // -l book". A table name must therefore begin with "--".
  line += std::string(" -l ") + (option.name + 2);
  // -x makes the option require a value and keeps file names out of the offers; -a then supplies
  // the folders or the fixed choices. An option without choices holds an empty string, not null,
  // as the next test reads its first character.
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
  // These cases must stand before '-*', since fish runs the first that matches. They drop the
  // option and its value, so in `--book DIR search` the command found is search, not DIR.
  for (const Option& option : GlobalOptions()) {
    if (option.value) {
      out << "            case " << option.name << "\n"
          << "                set words $words[3..-1]\n";
    }
  }
  // An option with its value joined on, such as --book=DIR, is one word and lands here, where just
  // one word is dropped.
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
  // True until a command is typed. Only the function's status counts, so the words it prints are
  // thrown away.
  const std::string none = "not __spravka_cli_command >/dev/null";
  for (const Command& command : Commands()) {
    out << "complete -c spravka-cli -n " << Quoted(none) << " -a " << command.name << " -d " << Quoted(command.summary)
        << "\n";
  }
  out << "complete -c spravka-cli -n " << Quoted(none) << " -a help -d " << Quoted("a command's help") << "\n";
  for (const Command& command : Commands()) {
    // The 0 allows no words after help: with `help` typed the count is 1 and names are offered,
    // with `help search` it is 2 and they are not.
    out << "complete -c spravka-cli -n " << Quoted("__spravka_cli_command_is help 0") << " -a " << command.name
        << " -d " << Quoted(command.summary) << "\n";
  }
  for (const Option& option : GlobalOptions()) out << FishOption(option, none);
  for (const Command& command : Commands()) {
    // No limit is passed here, so the options are offered however many words follow the command.
    const std::string in = std::string("__spravka_cli_command_is ") + command.name;
    ForEachCommandOption(command, [&](const Option& option) { out << FishOption(option, in); });
  }
}

}  // namespace spravka::cli
