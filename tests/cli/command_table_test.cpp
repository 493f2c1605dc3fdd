// The table of commands and options that the help, the parser and the shell
// completions are made from agrees with what the commands take.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "support/cli_run.h"

namespace spravka::cli {
namespace {

test::CliRun RunTool(const std::vector<std::string>& args) { return test::RunCliOn(SPRAVKA_SAMPLE_BOOK, args); }

// Every option a synopsis names is in the command's table, and the other way round.
TEST(CliCommandTable, SynopsisNamesTheTablesOptions) {
  for (const Command& command : Commands()) {
    std::set<std::string> named;
    const std::string synopsis = command.synopsis;
    const std::regex option("--[a-z-]+");
    for (auto it = std::sregex_iterator(synopsis.begin(), synopsis.end(), option); it != std::sregex_iterator(); ++it) {
      named.insert(it->str());
    }
    std::set<std::string> listed = {"--book"};
    for (const Option& o : command.options) listed.insert(o.name);
    EXPECT_EQ(named, listed) << command.name;
  }
}

// Each option is taken by its command, and shown in its help.
TEST(CliCommandTable, EveryOptionIsTakenAndShown) {
  for (const Command& command : Commands()) {
    const std::string help = RunTool({"help", command.name}).out;
    for (const Option& option : command.options) {
      EXPECT_NE(help.find(std::string("  ") + option.name), std::string::npos) << command.name << ' ' << option.name;
      std::vector<std::string> args = {command.name, option.name};
      if (option.value) args.push_back("x");  // --help answers before a value is read
      args.push_back("--help");
      const test::CliRun run = RunTool(args);
      EXPECT_EQ(run.status, kOk) << command.name << ' ' << option.name << ": " << run.err;
    }
  }
  const std::string help = RunTool({"--help"}).out;
  for (const Option& option : GlobalOptions()) {
    EXPECT_NE(help.find(option.name), std::string::npos) << option.name;
    if (option.shortName) {
      const test::CliRun longRun = RunTool({option.name});
      const test::CliRun shortRun = RunTool({std::string("-") + option.shortName});
      EXPECT_EQ(shortRun.status, kOk) << option.name;
      EXPECT_EQ(shortRun.out, longRun.out) << option.name;
    }
  }
}

// The names a shell offers for --sort are the modes 0, 1, 2, 3 in their order.
TEST(CliCommandTable, SortChoicesAreTheModesInOrder) {
  const Command& search = FindCommand("search");
  std::string choices;
  for (const Option& option : search.options) {
    if (std::string(option.name) == "--sort") choices = option.choices;
  }
  std::istringstream names(choices);
  int mode = 0;
  for (std::string name; names >> name; ++mode) {
    const test::CliRun byName = RunTool({"search", "--sort", name, "сад"});
    const test::CliRun byDigit = RunTool({"search", "--sort", std::to_string(mode), "сад"});
    EXPECT_EQ(byName.status, kOk) << name << ": " << byName.err;
    EXPECT_FALSE(byName.out.empty()) << name;
    EXPECT_EQ(byName.out, byDigit.out) << name << " is not mode " << mode;
  }
  EXPECT_EQ(mode, 4) << choices;
}

}  // namespace
}  // namespace spravka::cli
