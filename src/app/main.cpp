#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <optional>

#include "app/Unit1.h"
#include "app/app_icon.h"
#include "app/book_dir.h"
#include "app/book_location.h"
#include "app/state_query.h"
#include "viewer/book_scheme.h"
#include "viewer/print_pdf.h"

int main(int argc, char** argv) {
  spravka::RegisterBookScheme();  // before the QApplication
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("spravka"));
  // The desktop entry of the same name gives launchers and task bars this window's icon and name.
  QApplication::setDesktopFileName(QStringLiteral("spravka"));
  QApplication::setWindowIcon(spravka::ApplicationIcon());
  // The interface is Russian; Qt's own dialogs (print, page setup) follow it when the translation is there.
  QTranslator qtTranslator;
  if (qtTranslator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslator);
  }

  const QStringList args = QApplication::arguments();
  if (const std::optional<int> printed = spravka::PrintPdfCommand(args)) return *printed;  // no window
  const std::string argument = args.size() > 1 ? args.at(1).toStdString() : std::string();
  const std::string exeDir = spravka::AppDirFromExecutablePath(QApplication::applicationFilePath().toStdString());

  spravka::TForm1::Options options;
  options.appDir = spravka::ChooseBookDir(argument, exeDir);
  spravka::TForm1 Form1(std::move(options));
  // Before show: the showing sequence may already hold a message box open.
  std::unique_ptr<spravka::StateQuery> stateQuery;
  if (spravka::StateQuery::Requested()) {
    stateQuery = std::make_unique<spravka::StateQuery>(
        [&Form1](const std::string& request) { return Form1.AnswerStateQuery(request); });
  }
  Form1.show();
  return QApplication::exec();
}
