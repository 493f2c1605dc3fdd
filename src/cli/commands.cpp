/*
 * Holds the tables of commands and options and drives one run of the tool from them. RunCli parses
 * what stands before the command, looks the command up, and hands the remaining words to
 * RunCommand, which parses them against that command's own options and calls its run function. The
 * same rows give the help its text, and Commands() and GlobalOptions() lend them to other code.
 * Results go to context.out and complaints to context.err; runs that get past the early usage
 * errors end in a flush that can replace the status.
 */
#include "cli/commands.h"

#include <algorithm>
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
constexpr Option kDictOptions[] = {
    {"--anywhere", 0, nullptr, "headwords that hold QUERY anywhere", ""},
};
constexpr Option kSearchOptions[] = {
    {"--word", 0, nullptr, "whole words only", ""},
    {"--case", 0, nullptr, "letter case counts", ""},
    {"--forms", 0, nullptr,
     "every form of each word (Russian dictionary; whole\n"
     "words, any case, ё as е)",
     ""},
    // The names come first in the completions; the digits work as well.
    {"--sort", 0, "M",
     "count (most first, the default), count-up, title or\n"
     "title-down; or 0, 1, 2, 3 in the same order",
     "count count-up title title-down"},
    {"--context", 0, nullptr,
     "under each result, up to three passages of its page\n"
     "around its first hits, each on a line of its own\n"
     "that begins with a TAB",
     ""},
};

// The order here is the order of the help's list. Each help text ends in a newline, because
// PrintCommandHelp starts the options right after it, and a synopsis that wraps indents its second
// line by seven spaces, the length of "usage: ". "help" has no row: RunCli handles it by name.
constexpr std::array kCommands = {
    Command{"check",
            "[--book DIR]",
            "check the book's configuration, lists and files",
            "Reports every problem of the book on standard error, one line each,\n"
            "and prints \"ok: DIR\" when there is none.\n",
            {},
            RunCheck},
    Command{"toc",
            "[--book DIR]",
            "the contents, one line per line of the contents file",
            "Prints INDEX<TAB>DEPTH<TAB>KIND<TAB>TITLE<TAB>FILE for each line of the\n"
            "contents file; KIND is folder, page or empty. Complaints about the file\n"
            "go to standard error as \"spravka-cli toc: E1 line N: TEXT\".\n",
            {},
            RunToc},
    Command{"dict", "[--book DIR] [--anywhere] QUERY", "headwords that begin with QUERY, or hold it",
            "Prints INDEX<TAB>HEADWORD for each headword that begins with QUERY,\n"
            "whatever the letter case.\n",
            kDictOptions, RunDict},
    Command{"article",
            "[--book DIR] INDEX",
            "the dictionary article of headword INDEX",
            "Prints the article of the headword on line INDEX (from 0) of the\n"
            "headword list, as dict numbers it.\n",
            {},
            RunArticle},
    Command{"cross",
            "[--book DIR] PATTERN",
            "crossword words that fit PATTERN ('+': any one letter)",
            "Prints INDEX<TAB>WORD for each crossword word of PATTERN's length whose\n"
            "letters match it, whatever their case; '+' stands for any one letter.\n",
            {},
            RunCross},
    Command{"search", "[--book DIR] [--word] [--case] [--forms] [--sort M]\n       [--context] QUERY",
            "full-text search of every page",
            "Prints TOPIC<TAB>COUNT<TAB>TITLE for each topic whose page holds QUERY,\n"
            "in the order of the viewer's results list.\n",
            kSearchOptions, RunSearch},
};

constexpr Option kGlobalOptions[] = {
    {"--book", 0, "DIR",
     "the book's folder; default: the book beside the\n"
     "program, else the installed sample book",
     "", true},
    {"--help", 'h', nullptr, "this help; with a command, that command's help", ""},
    {"--version", 'v', nullptr, "the version", ""},
};

constexpr const char* kUsage =
    "usage: spravka-cli [--book DIR] COMMAND [OPTIONS] [--] [ARGS]\n"
    "       spravka-cli --help [COMMAND] | --version | help COMMAND\n";

constexpr const char* kHelpTail =
    "\n"
    "Input and output are UTF-8. Control characters of the book's text are\n"
    "shown escaped (\\t, \\n, \\r, \\xHH). Exit status: 0 done (also when nothing\n"
    "matches), 1 the book cannot be used, 2 bad usage, 3 the output could not\n"
    "be written. See spravka-cli(1).\n";

// How an option is named in the help: "-h, --help", "--sort M", and with
// bothSpellings "--book DIR, --book=DIR".
std::string OptionLabel(const Option& option, bool bothSpellings) {
  std::string label;
  if (option.shortName) label = std::string("-") + option.shortName + ", ";
  label += option.name;
  if (option.value) {
    label += std::string(" ") + option.value;
    if (bothSpellings) label += std::string(", ") + option.name + "=" + option.value;
  }
  return label;
}

// The options in two columns, the second starting two spaces after the widest label.
void PrintOptions(std::ostream& out, std::span<const Option> options, bool bothSpellings) {
  // A first pass finds the widest label so that the second can pad to it. For the global options
  // that is "--book DIR, --book=DIR", 22 characters: "-h, --help" (10) then gets 14 spaces, and
  // every help text starts in the same column.
  std::size_t width = 0;
  for (const Option& option : options) width = std::max(width, OptionLabel(option, bothSpellings).size());
  for (const Option& option : options) {
    const std::string label = OptionLabel(option, bothSpellings);
    out << "  " << label << std::string(width + 2 - label.size(), ' ');
    // Prints the help line by line. Lines after the first are indented by width + 4: the two
    // leading spaces, the label column and the gap of two. A help text must not be empty, since
    // the newline that ends the row is written in this loop.
    for (const char* line = option.help; *line;) {
      const char* end = std::strchr(line, '\n');
      if (!end) end = line + std::strlen(line);
      if (line != option.help) out << std::string(width + 4, ' ');
      out.write(line, end - line) << '\n';
      line = *end ? end + 1 : end;
    }
  }
}

void PrintHelp(std::ostream& out) {
  out << kUsage << "\nCommands:\n";
  for (const Command& command : kCommands) {
    out << "  ";
    // The width holds for one insertion only, so it is set again for each name. A name of nine
    // characters or more would run into its summary; "article", the longest, leaves two spaces.
    out.width(9);
    out << std::left << command.name << command.summary << '\n';
  }
  out << "\nOptions (--book and --help also after the command):\n";
  PrintOptions(out, kGlobalOptions, true);
  out << kHelpTail;
}

void PrintCommandHelp(std::ostream& out, const Command& command) {
  out << "usage: spravka-cli " << command.name << ' ' << command.synopsis << '\n' << command.help;
  PrintOptions(out, command.options, false);
}

const Command* CommandNamed(std::string_view name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

AcceptedOptions AcceptedOptionsOf(const Command& command) {
  AcceptedOptions accepted;
  // Sorts the command's own options by whether they take a value: for search, --sort goes to
  // valueOptions and the other four to flags. --book and --help are not added here, so the parser
  // has to know them by itself.
  for (const Option& option : command.options)
    (option.value ? accepted.valueOptions : accepted.flags).insert(option.name);
  return accepted;
}

int RunHelpCommand(const CliContext& context, const std::vector<std::string>& args) {
  if (args.empty()) {
    PrintHelp(context.out);
    return kOk;
  }
  // The size test comes first, so args[0] is looked up only when it is the sole argument; with two
  // or more the message asks for one command.
  if (const Command* command = args.size() == 1 ? CommandNamed(args[0]) : nullptr) {
    PrintCommandHelp(context.out, *command);
    return kOk;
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
  const auto args = ParseCliArgs(argv, AcceptedOptionsOf(command), defaultBook, error);
  if (!args) return messages.BadUsage(error);
  // Help is answered before the command's function is called, so it does not depend on that
  // function finding a usable book.
  if (args->help) {
    PrintCommandHelp(context.out, command);
    return kOk;
  }
  return command.run(context, *args);
}

}  // namespace

std::span<const Command> Commands() { return kCommands; }

std::span<const Option> GlobalOptions() { return kGlobalOptions; }

const Command& FindCommand(std::string_view name) {
  if (const Command* command = CommandNamed(name)) return *command;
  // A wrong name ends the whole program, so names typed by the user go through CommandNamed, which
  // returns nullptr instead.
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
  }
  // The version is tested first and so wins over --help. In the tests below, a commandAt at or
  // past the end of argv means that no command was given.
  if (global->version) {
    context.out << "spravka-cli " << SPRAVKA_VERSION << '\n';
    const std::filesystem::path dictionary = WordForms::DefaultDictionary();
    context.out << "word forms: " << (dictionary.empty() ? std::string("no Russian dictionary") : dictionary.string())
                << '\n';
  } else if (global->help && global->commandAt >= argv.size()) {
    PrintHelp(context.out);
  } else if (global->commandAt >= argv.size()) {
    context.err << kUsage << "Try 'spravka-cli --help'.\n";
    return kBadUsage;
  } else {
    name = argv[global->commandAt];
    // The words after the command: with --book, DIR, toc and commandAt 2, rest is empty. The
    // command's own parser sees just these words, so a --book from before the command has to reach
    // it another way, as the default book.
    const std::vector<std::string> rest(argv.begin() + static_cast<std::ptrdiff_t>(global->commandAt) + 1, argv.end());
    const Command* command = CommandNamed(name);
    // Needs a known command. "--help help" falls through to the help command below, and "--help"
    // with an unknown name ends as a usage error.
    if (global->help && command) {
      // "--help CMD" as "help CMD".
      PrintCommandHelp(context.out, *command);
    } else if (name == "help") {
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
  // Output may sit in the stream's buffer until now, so a write error may first show here. errno
  // was cleared just before, so that a stale value from earlier work is not reported as the cause.
  context.out.flush();
  if (!context.out) {
    // Copied at once, because writing to context.err may change errno. It can be 0, for instance
    // when the stream had already failed before the flush; the message then gives no reason.
    const int code = errno;
    context.err << "spravka-cli" << (name.empty() ? std::string() : " " + name) << ": cannot write the output"
                << (code ? std::string(": ") + std::strerror(code) : std::string()) << '\n';
    // Takes the place of the command's own status, whatever that was, as the caller cannot rely on
    // output that is incomplete.
    return kOutputFailed;
  }
  return status;
}

}  // namespace spravka::cli
