#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/app_icon.h"
#include "app/application.h"
#include "core/book/book_dir.h"
#include "core/book/book_location.h"
#include "app/command_line.h"
#include "app/engine_logging.h"
#include "app/no_settings.h"
#include "app/state_query.h"
#include "ui/page/book_scheme.h"
#include "ui/page/print_pdf.h"

int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("spravka"));
  QApplication::setApplicationVersion(QStringLiteral(SPRAVKA_VERSION));
  // --help and --version answer before Qt looks for a display.
  const auto early = spravka::ParseViewerCommandLine({argv, argv + argc}, true);
  if (early.action != spravka::ViewerCommandLine::Action::Run) return spravka::ReportViewerCommandLine(early);
  // A print to a file needs no display; nor does refusing a command line,
  // which Qt would otherwise end with its own failure to find one.
  const std::vector<std::string> args(argv, argv + argc);
  const bool noDisplay = !spravka::DisplayNamed(args);
  const bool offscreen = early.printPdf || (noDisplay && spravka::ParseViewerCommandLine(args).action !=
                                                             spravka::ViewerCommandLine::Action::Run);
  if (offscreen && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  spravka::QuietEngineInformation();
  spravka::RegisterBookScheme();  // before the QApplication
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  spravka::Application app(argc, argv);
  spravka::KeepNoSettings();
  // Qt has taken its own options out of argv.
  const auto line = spravka::ParseViewerCommandLine({argv, argv + argc});
  if (line.action != spravka::ViewerCommandLine::Action::Run) return spravka::ReportViewerCommandLine(line);
  if (offscreen && noDisplay && !line.printPdf) {
    // Only Qt's own options looked wrong: a window is wanted, and there is no display for it.
    std::fputs("spravka: cannot open a window: no display (DISPLAY is not set)\n", stderr);
    return 1;
  }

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
  if (line.printPdf) return spravka::PrintTopicToPdf(book, line.topic, *line.printPdf);

  spravka::MainWindow::Options options;
  options.appDir = book;
  spravka::MainWindow Form1(std::move(options));
  // Before show: the showing sequence may already hold a message box open.
  std::unique_ptr<spravka::StateQuery> stateQuery;
  if (spravka::StateQuery::Requested()) {
    stateQuery = std::make_unique<spravka::StateQuery>(
        [&Form1](const std::string& request) { return Form1.AnswerStateQuery(request); });
  }
  Form1.show();
  return QApplication::exec();
}
