/*
 * Writes the bash completion script for spravka-cli from the tables of commands and options, so
 * their rows decide what it offers. The generated function first completes an option's value if
 * the cursor stands at one; otherwise it walks the words to find the command, then offers command
 * names or that command's options.
 */
#include <ostream>
#include <string>
#include <string_view>

#include "cli/completions/completion_scripts.h"
#include "cli/completions/completion_text.h"

namespace spravka::cli {
namespace {

using namespace completion;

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
    // Returning even when nothing was filled in keeps command and option names from being offered
    // as the value.
    out << "      return\n"
        << "      ;;\n";
  };
  // These cases match on the option's name before the command is known, and bash takes the first
  // match. Two commands that share an option name would therefore both get the choices written
  // first.
  for (const Option& option : GlobalOptions()) write(option);
  for (const Command& command : Commands()) {
    for (const Option& option : command.options) write(option);
  }
}

}  // namespace

void WriteBashCompletion(std::ostream& out) {
  // Becomes a case pattern, such as --book or --a|--b. At least one global option must take a
  // value, or the pattern would be empty and the script would not parse.
  std::string globalValues;
  for (const Option& option : GlobalOptions()) {
    if (option.value) globalValues += std::string(globalValues.empty() ? "" : "|") + option.name;
  }
  // kMadeFrom must end in a newline, or the function's first line would be part of the comment.
  // For "--sort=ti" cur is "ti" and prev is "=", so prev moves back to "--sort"; with the cursor
  // right after "=", cur is emptied so that every choice fits.
  out << "# bash completion for spravka-cli, " << kMadeFrom << "_spravka_cli() {\n"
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
  // An option's value is stepped over: for "--book d toc" i goes from 1 to 3, and for "--book = d
  // toc" to 4, both times landing on toc.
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
    // Options are offered for a word that begins with "-" and stands before any "--"; otherwise
    // words stays empty and nothing is proposed.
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

}  // namespace spravka::cli
