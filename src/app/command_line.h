#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace spravka {

// The viewer's command line:
//   spravka [--no-sandbox] [--print-pdf OUT.pdf [--topic N]] [BOOK]
//   spravka --help | --version
// {"spravka", "--print-pdf", "a.pdf", "--topic", "3", "/srv/book"}
//   -> Run, book "/srv/book", printPdf "a.pdf", topic 3
struct ViewerCommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Run;
  std::string book;  // the BOOK argument's own bytes; empty when none was given
  std::optional<QString> printPdf;
  int topic = 0;
  bool noSandbox = false;  // the page engine runs without its sandbox (the one way to run as root)
  QString message;         // the help, the version line or the reason of a refusal
};

// argv holds the arguments as bytes, the program's name first. Qt's own
// options (-platform, -style...) must already be gone, as QApplication
// removes them from argv; with qtOptionsLeft, before that, unknown options
// are let pass, only --help and --version are acted on, and printPdf only
// tells whether --print-pdf was given (noSandbox is read in both).
ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& argv, bool qtOptionsLeft = false);

// Prints the help or the version on standard output, a refusal on standard
// error; the process's exit status: 0, 2 for a refusal, 3 when the help or
// the version could not be written.
int ReportViewerCommandLine(const ViewerCommandLine& line);

}  // namespace spravka
