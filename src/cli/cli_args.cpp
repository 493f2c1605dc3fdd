#include "cli/cli_args.h"

namespace spravka::cli {

std::optional<std::string> CliArgs::Value(const std::string& option) const {
  for (const auto& [name, value] : values) {
    if (name == option) return value;
  }
  return std::nullopt;
}

std::optional<CliArgs> ParseCliArgs(const std::vector<std::string>& args, const ArgSpec& argSpec,
                                    const std::filesystem::path& defaultBook, std::string& error) {
  CliArgs parsed;
  parsed.book = defaultBook;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--book" || argSpec.valueOptions.count(arg)) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      if (arg == "--book") parsed.book = args[++i];
      else parsed.values.emplace_back(arg, args[++i]);
    } else if (argSpec.flags.count(arg)) {
      parsed.flags.insert(arg);
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return parsed;
}

}  // namespace spravka::cli
