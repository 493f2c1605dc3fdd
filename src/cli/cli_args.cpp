/*
 * Turns command-line words into CliArgs or GlobalArgs by way of getopt_long. Each parser fills an
 * OptionTable, completes it with Finish, wraps the words in an Argv and loops over the returned
 * codes; a long option's code leads back to its name in the table. Refusals become a message in
 * error and an empty result. Since getopt_long reports through the globals optind, optarg and
 * optopt, two parses must not overlap.
 */
#include "cli/cli_args.h"

#include <getopt.h>

#include <cstring>

namespace spravka::cli {
namespace {

// Long options get codes from here up, beyond every character, so they cannot be mistaken for 'h',
// 'v', ':', '?' or the code 1 of a plain word.
constexpr int kFirstLong = 256;

// The two vectors run in step: names[i] belongs to options[i] and has the code kFirstLong + i, so
// the third option added is 258.
struct OptionTable {
  std::vector<std::string> names;  // with their "--"
  std::vector<option> options;     // getopt_long's view, ending in a zero entry
};

// The name pointer stays null for now: a later push_back may move the strings and leave a pointer
// to their characters dangling.
void AddOption(OptionTable& table, const std::string& dashed, int hasArg) {
  table.names.push_back(dashed);
  table.options.push_back({nullptr, hasArg, nullptr, kFirstLong + static_cast<int>(table.names.size()) - 1});
}

// Call it once, after the last AddOption. The names are passed without their "--", as getopt_long
// expects.
void Finish(OptionTable& table) {
  for (std::size_t i = 0; i < table.names.size(); ++i) table.options[i].name = table.names[i].c_str() + 2;
  table.options.push_back({nullptr, 0, nullptr, 0});
}

// getopt_long works on a writable argv and keeps its state in globals: each
// parse gets its own copy and starts afresh.
class Argv {
 public:
  // The program name fills argv[0], which getopt_long skips. Pointers are taken only once strings_
  // has its final size, and they point into this object, so a copy of it would still refer to the
  // original's strings.
  explicit Argv(const std::vector<std::string>& args) : strings_(args) {
    strings_.insert(strings_.begin(), "spravka-cli");
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
    optind = 0;  // glibc: a full re-initialisation
    opterr = 0;  // our own messages
  }
  int argc() const { return static_cast<int>(strings_.size()); }
  char** argv() { return pointers_.data(); }
  // The option word getopt_long has just refused.
  std::string Offending() const {
    // For a long option, optind has already moved past the refused word, hence the step back.
    // Indexing strings_ works because the leading "-" or "+" of the option string keeps
    // getopt_long from reordering the pointers.
    const int at = optind - 1;
    return at >= 1 && at < argc() ? strings_[static_cast<std::size_t>(at)] : std::string();
  }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

std::string Refusal(int code, const Argv& argv, const OptionTable& table) {
  std::string word = argv.Offending();
  // The ':' in the option string makes a missing value come back as ':' rather than '?'. For
  // "--so" the loop finds "--sort" by its prefix and names that.
  if (code == ':') {
    // The long option's own spelling, not the abbreviation typed.
    for (std::size_t i = 0; i < table.names.size(); ++i) {
      if (word.size() > 2 && table.names[i].compare(0, word.size(), word) == 0) {
        return table.names[i] + " needs a value";
      }
    }
    return word + " needs a value";
  }
  // optopt holds the character of an unknown short option, 0 for an unknown long one, and the
  // option's own code when a flag was given a value.
  if (optopt > 0 && optopt < kFirstLong && word.rfind("--", 0) != 0) {
    return std::string("unknown option -") + static_cast<char>(optopt);
  }
  // "--word=1" for the flag "--word" arrives here and is cut at the "=", giving "--word takes no
  // value".
  if (const auto eq = word.find('='); eq != std::string::npos && optopt >= kFirstLong) {
    return word.substr(0, eq) + " takes no value";
  }
  return "unknown option " + word;
}

// "--book=" or "--book ''" names no folder: bad usage, not a book that
// cannot be read.
bool BookValueGiven(std::string& error) {
  // optarg is not null here, since --book is declared with required_argument.
  if (*optarg) return true;
  error = "--book needs a value";
  return false;
}

}  // namespace

// The first occurrence wins: "--sort=2 --sort=3" gives "2". A repeated --book, in contrast, keeps
// the last folder.
std::optional<std::string> CliArgs::Value(const std::string& option) const {
  for (const auto& [name, value] : values) {
    if (name == option) return value;
  }
  return std::nullopt;
}

std::optional<CliArgs> ParseCliArgs(const std::vector<std::string>& args, const AcceptedOptions& accepted,
                                    const std::filesystem::path& defaultBook, std::string& error) {
  OptionTable table;
  AddOption(table, "--book", required_argument);
  AddOption(table, "--help", no_argument);
  for (const std::string& flag : accepted.flags) AddOption(table, flag, no_argument);
  for (const std::string& value : accepted.valueOptions) AddOption(table, value, required_argument);
  Finish(table);

  CliArgs parsed;
  parsed.book = defaultBook;
  Argv argv(args);
  // "-" first: words come back in order as code 1, whatever POSIXLY_CORRECT says.
  for (int code; (code = getopt_long(argv.argc(), argv.argv(), "-:h", table.options.data(), nullptr)) != -1;) {
    if (code == 1) {
      parsed.positional.emplace_back(optarg);
    } else if (code == 'h') {
      parsed.help = true;
    } else if (code >= kFirstLong) {
      const std::string& name = table.names[static_cast<std::size_t>(code - kFirstLong)];
      if (name == "--book") {
        if (!BookValueGiven(error)) return std::nullopt;
        parsed.book = optarg;
      } else if (name == "--help") {
        parsed.help = true;
      } else if (accepted.flags.count(name)) {
        parsed.flags.insert(name);
      } else {
        // Whatever is neither built in nor a flag must be a value option, so optarg is set.
        parsed.values.emplace_back(name, optarg);
      }
    } else {
      error = Refusal(code, argv, table);
      return std::nullopt;
    }
  }
  // Only words after "--" are left at this point; they are taken as they stand, so "-- --word"
  // yields the positional "--word".
  for (int i = optind; i < argv.argc(); ++i) parsed.positional.emplace_back(argv.argv()[i]);
  return parsed;
}

std::optional<GlobalArgs> ParseGlobalArgs(const std::vector<std::string>& args, std::string& error) {
  OptionTable table;
  AddOption(table, "--book", required_argument);
  AddOption(table, "--help", no_argument);
  AddOption(table, "--version", no_argument);
  Finish(table);

  GlobalArgs parsed;
  Argv argv(args);
  // "+" first: the options end at the command.
  for (int code; (code = getopt_long(argv.argc(), argv.argv(), "+:hv", table.options.data(), nullptr)) != -1;) {
    if (code == 'h') {
      parsed.help = true;
    } else if (code == 'v') {
      parsed.version = true;
    } else if (code >= kFirstLong) {
      const std::string& name = table.names[static_cast<std::size_t>(code - kFirstLong)];
      if (name == "--book") {
        if (!BookValueGiven(error)) return std::nullopt;
        parsed.book = std::filesystem::path(optarg);
      } else if (name == "--help") {
        parsed.help = true;
      } else {
        parsed.version = true;
      }
    } else {
      error = Refusal(code, argv, table);
      return std::nullopt;
    }
  }
  // optind counts the program name, which args lacks. For {"--book", "d", "check"} it ends at 3,
  // so commandAt is 2; with no command it equals args.size().
  parsed.commandAt = static_cast<std::size_t>(optind - 1);
  return parsed;
}

}  // namespace spravka::cli
