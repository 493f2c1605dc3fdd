#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_icon.h"
#include "app/application.h"
#include "app/command_line.h"
#include "app/engine_logging.h"
#include "app/main_window.h"
#include "app/no_settings.h"
#include "app/quit_signals.h"
#include "app/start_checks.h"
#include "app/state_query.h"
#include "core/book/book_dir.h"
#include "core/book/book_location.h"
#include "ui/common/renderer_accessibility.h"
#include "ui/page/book_scheme.h"
#include "ui/page/book_web_profile.h"
#include "ui/page/print_pdf.h"

int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("spravka"));
  QApplication::setApplicationVersion(QStringLiteral(SPRAVKA_VERSION));
  // --help and --version answer before Qt looks for a display.
  const auto early = spravka::ParseViewerCommandLine({argv, argv + argc}, true);
  if (early.action != spravka::ViewerCommandLine::Action::Run) return spravka::ReportViewerCommandLine(early);
  // A print to a file needs no display. Without one, a refused command line
  // is still refused as such (offscreen); a window cannot open.
  const std::vector<std::string> args(argv, argv + argc);
  std::string noDisplay;
  bool choosesPlatform = false;
  if (!early.printPdf) {
    const spravka::DisplayCheck display = spravka::CheckDisplay(args);
    noDisplay = display.problem;
    if (!noDisplay.empty() && spravka::ParseViewerCommandLine(args).action == spravka::ViewerCommandLine::Action::Run) {
      std::fprintf(stderr, "spravka: no display: %s\n", noDisplay.c_str());
      return 1;
    }
    // Qt opens the one that answered, not another that would fail.
    choosesPlatform = !display.platform.empty();
    if (choosesPlatform) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(display.platform));
  }
  if (early.printPdf && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!noDisplay.empty()) qputenv("QT_QPA_PLATFORM", "offscreen");

  spravka::QuietEngineInformation();
  spravka::RegisterBookScheme();  // before the QApplication
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  spravka::Application app(argc, argv);
  if (choosesPlatform) qunsetenv("QT_QPA_PLATFORM");  // the reader's own programs started from here choose theirs
  spravka::QuitSignals quitSignals;
  spravka::KeepNoSettings();
  // Qt has taken its own options out of argv.
  const auto line = spravka::ParseViewerCommandLine({argv, argv + argc});
  if (line.action != spravka::ViewerCommandLine::Action::Run) return spravka::ReportViewerCommandLine(line);
  if (!noDisplay.empty()) {
    // Only Qt's own options looked wrong: a window is wanted, and there is no display for it.
    std::fprintf(stderr, "spravka: no display: %s\n", noDisplay.c_str());
    return 1;
  }
  // The page engine starts with the first page view, after this.
  if (const auto refusal = spravka::RootRefusal(::geteuid() == 0, spravka::SandboxOff(line.noSandbox))) {
    std::fprintf(stderr, "%s\n", refusal->c_str());
    return 1;
  }
  if (line.noSandbox) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  spravka::ForceRendererAccessibilityWhenAssisted();

  // The desktop entry of the same name gives launchers and task bars this window's icon and name.
  QApplication::setDesktopFileName(QStringLiteral(SPRAVKA_DESKTOP_ID));
  QApplication::setWindowIcon(spravka::ApplicationIcon());
  // The interface is Russian; Qt's own dialogs (print, page setup) follow it when the translation is there.
  QTranslator qtTranslator;
  if (qtTranslator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslator);
  }

  const std::string exeDir = spravka::AppDirFromExecutablePath(QApplication::applicationFilePath().toStdString());
  const std::filesystem::path book = spravka::ChooseBookDir(line.book, exeDir);
  // Starts the engine: after its switches above, and outlives every page view.
  spravka::BookWebProfile webProfile;
  if (line.printPdf) {
    const int printed = spravka::PrintTopicToPdf(webProfile, book, line.topic, *line.printPdf);
    return quitSignals.Status().value_or(printed);
  }

  spravka::MainWindow::Options options;
  options.appDir = book;
  options.webProfile = &webProfile;
  spravka::MainWindow Form1(std::move(options));
  // Before show: the showing sequence may already hold a message box open.
  std::unique_ptr<spravka::StateQuery> stateQuery;
  if (spravka::StateQuery::Requested()) {
    stateQuery = std::make_unique<spravka::StateQuery>(
        [&Form1](const std::string& request) { return Form1.AnswerStateQuery(request); });
  }
  Form1.show();
  // A signal during the showing sequence (in show, its message boxes) must not be followed by the main loop.
  if (quitSignals.Status()) return *quitSignals.Status();
  return QApplication::exec();
}
