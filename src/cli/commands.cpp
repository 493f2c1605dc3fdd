#include "cli/commands.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/cli_query.h"
#include "core/text/word_forms.h"

#ifndef SPRAVKA_VERSION
#error "SPRAVKA_VERSION comes from the project's version in CMake"
#endif

namespace spravka::cli {
namespace {

// Every line of every help text fits 80 columns (a test holds it to that).
constexpr std::array kCommands = {
    Command{"check", "[--book DIR]", "check the book's configuration, lists and files",
            "Reports every problem of the book on standard error, one line each,\n"
            "and prints \"ok: DIR\" when there is none.\n",
            "", "", RunCheck},
    Command{"toc", "[--book DIR]", "the contents, one line per line of the contents file",
            "Prints INDEX<TAB>DEPTH<TAB>KIND<TAB>TITLE<TAB>FILE for each line of the\n"
            "contents file; KIND is folder, page or empty. Complaints about the file\n"
            "go to standard error as \"spravka-cli toc: E1 line N: TEXT\".\n",
            "", "", RunToc},
    Command{"dict", "[--book DIR] [--anywhere] QUERY", "headwords that begin with QUERY, or hold it",
            "Prints INDEX<TAB>HEADWORD for each headword that begins with QUERY,\n"
            "whatever the letter case.\n"
            "  --anywhere  headwords that hold QUERY anywhere\n",
            "--anywhere", "", RunDict},
    Command{"article", "[--book DIR] INDEX", "the dictionary article of headword INDEX",
            "Prints the article of the headword on line INDEX (from 0) of the\n"
            "headword list, as dict numbers it.\n",
            "", "", RunArticle},
    Command{"cross", "[--book DIR] PATTERN", "crossword words that fit PATTERN ('+': any one letter)",
            "Prints INDEX<TAB>WORD for each crossword word of PATTERN's length whose\n"
            "letters match it, whatever their case; '+' stands for any one letter.\n",
            "", "", RunCross},
    Command{"search", "[--book DIR] [--word] [--case] [--forms]\n                          [--sort M] QUERY", "full-text search of every page",
            "Prints TOPIC<TAB>COUNT<TAB>TITLE for each topic whose page holds QUERY,\n"
            "in the order of the viewer's results list.\n"
            "  --word    whole words only\n"
            "  --case    letter case counts\n"
            "  --forms   every form of each word (Russian dictionary; whole words,\n"
            "            any case, ё as е)\n"
            "  --sort M  count (most first, the default), count-up, title or\n"
            "            title-down; or 0, 1, 2, 3 in the same order\n",
            "--word --case --forms", "--sort", RunSearch},
};

constexpr const char* kUsage =
    "usage: spravka-cli [--book DIR] COMMAND [OPTIONS] [--] [ARGS]\n"
    "       spravka-cli --help | --version | help COMMAND\n";

constexpr const char* kHelpTail =
    "\n"
    "Options (before the command, or after it):\n"
    "  --book DIR, --book=DIR  the book's folder; default: the book beside the\n"
    "                          program, else the installed sample book\n"
    "  -h, --help              this help; after a command, that command's help\n"
    "  --version               the version\n"
    "\n"
    "Input and output are UTF-8. Control characters of the book's text are\n"
    "shown escaped (\\t, \\n, \\r, \\xHH). Exit status: 0 done (also when nothing\n"
    "matches), 1 the book cannot be used, 2 bad usage, 3 the output could not\n"
    "be written. See spravka-cli(1).\n";

void PrintHelp(std::ostream& out) {
  out << kUsage << "\nCommands:\n";
  for (const Command& command : kCommands) {
    out << "  ";
    out.width(9);
    out << std::left << command.name << command.summary << '\n';
  }
  out << kHelpTail;
}

void PrintCommandHelp(std::ostream& out, const Command& command) {
  out << "usage: spravka-cli " << command.name << ' ' << command.synopsis << '\n' << command.help;
}

std::set<std::string> Words(std::string_view text) {
  std::set<std::string> words;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) words.emplace(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

int RunHelpCommand(const CliContext& context, const std::vector<std::string>& args) {
  if (args.empty()) {
    PrintHelp(context.out);
    return kOk;
  }
  for (const Command& command : kCommands) {
    if (args.size() == 1 && args[0] == command.name) {
      PrintCommandHelp(context.out, command);
      return kOk;
    }
  }
  context.err << "spravka-cli help: "
              << (args.size() == 1 ? "unknown command " + EscapedMessage(args[0]) : std::string("give one command"))
              << '\n'
              << "usage: spravka-cli help COMMAND\n";
  return kBadUsage;
}

int RunCommand(const CliContext& context, const Command& command, const std::vector<std::string>& argv,
               const std::filesystem::path& defaultBook) {
  const CommandMessages messages(context, command.name);
  std::string error;
  const auto args = ParseCliArgs(argv, {Words(command.flags), Words(command.values)}, defaultBook, error);
  if (!args) return messages.BadUsage(error);
  if (args->help) {
    PrintCommandHelp(context.out, command);
    return kOk;
  }
  return command.run(context, *args);
}

}  // namespace

std::span<const Command> Commands() { return kCommands; }

const Command& FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return command;
  }
  std::abort();
}

int RunCli(const CliContext& context, const std::vector<std::string>& argv) {
  std::string error;
  const auto global = ParseGlobalArgs(argv, error);
  int status = kOk;
  std::string name;
  if (!global) {
    context.err << "spravka-cli: " << EscapedMessage(error) << '\n' << kUsage;
    return kBadUsage;
  } else if (global->version) {
    context.out << "spravka-cli " << SPRAVKA_VERSION << '\n';
    const std::filesystem::path dictionary = WordForms::DefaultDictionary();
    context.out << "word forms: " << (dictionary.empty() ? std::string("no Russian dictionary") : dictionary.string())
                << '\n';
  } else if (global->help) {
    PrintHelp(context.out);
  } else if (global->commandAt >= argv.size()) {
    context.err << kUsage << "Try 'spravka-cli --help'.\n";
    return kBadUsage;
  } else {
    name = argv[global->commandAt];
    const std::vector<std::string> rest(argv.begin() + static_cast<std::ptrdiff_t>(global->commandAt) + 1, argv.end());
    const Command* command = nullptr;
    for (const Command& c : kCommands) {
      if (name == c.name) command = &c;
    }
    if (name == "help") {
      status = RunHelpCommand(context, rest);
    } else if (!command) {
      context.err << "spravka-cli: unknown command " << EscapedMessage(name) << '\n'
                  << kUsage << "Try 'spravka-cli --help'.\n";
      return kBadUsage;
    } else {
      status = RunCommand(context, *command, rest, global->book.value_or(context.defaultBook));
    }
  }
  // A full disk or a closed pipe is an error, not a silent success.
  errno = 0;
  context.out.flush();
  if (!context.out) {
    const int code = errno;
    context.err << "spravka-cli" << (name.empty() ? std::string() : " " + name) << ": cannot write the output"
                << (code ? std::string(": ") + std::strerror(code) : std::string()) << '\n';
    return kOutputFailed;
  }
  return status;
}

}  // namespace spravka::cli
