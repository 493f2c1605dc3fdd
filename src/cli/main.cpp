/*
 * Starts spravka-cli: finds the program's own folder, lets ChooseBookDir pick the book from it,
 * and hands the arguments and output streams to RunCli, whose result is the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/book/book_dir.h"
#include "core/book/book_location.h"

#if defined(__linux__)
#include <unistd.h>
#endif

namespace {

std::string ExecutablePath(const char* argv0) {
#if defined(__linux__)
  char buffer[4096];
  // readlink writes no closing zero, so the string is built from the returned length. On failure
  // argv[0] is used instead.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
#endif
  return argv0 ? argv0 : "";
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before any output, as its effect afterwards is not defined by the standard.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string exeDir = spravka::AppDirFromExecutablePath(ExecutablePath(argc > 0 ? argv[0] : nullptr));
  const spravka::cli::CliContext context{spravka::ChooseBookDir({}, exeDir), std::cout, std::cerr};
  const int status = spravka::cli::RunCli(context, args);
  std::cout.flush();
  return status;
}
