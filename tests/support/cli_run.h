#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "support/temp_book.h"

namespace spravka::test {

// One in-process run of spravka-cli and what it printed.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// defaultBook stands for the book beside the executable.
inline CliRun RunCliOn(const std::filesystem::path& defaultBook, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::RunCli({defaultBook, out, err}, args);
  return {status, out.str(), err.str()};
}

inline CliRun RunCliOn(const TempBook& book, const std::vector<std::string>& args) {
  return RunCliOn(book.root(), args);
}

}  // namespace spravka::test
