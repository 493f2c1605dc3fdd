/*
 * Turns one page of a book into a PDF file from a command line. The arguments are read first, and
 * a problem found there or later goes through Fail, which prints it and supplies the exit status.
 * The book's contents then turn the topic number into a file name, a PageView loads that file
 * while a local event loop waits, and the view writes the PDF. Loading depends on events, so a
 * QApplication must exist before the call.
 */
#include "viewer/print_pdf.h"

#include <QApplication>
#include <QFileInfo>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "app/book_dir.h"
#include "app/book_location.h"
#include "app/data_paths.h"
#include "app/text_convert.h"
#include "contents/contents_parser.h"
#include "viewer/page_view.h"

namespace spravka {
namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "spravka: %s\n", message.toUtf8().constData());
  return 1;
}

}  // namespace

std::optional<int> PrintPdfCommand(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--print-pdf"));
  if (at < 0) return std::nullopt;
  if (at + 1 >= arguments.size()) return Fail(QStringLiteral("--print-pdf needs the name of the PDF file"));
  const QString out = arguments.at(at + 1);
  int topic = -1;
  QString bookArgument;
  // Index 0 is the program's own name. With "--print-pdf o.pdf --topic 3 b" the flag is at 1, so 1
  // and 2 are skipped, 3 and 4 give the topic, and 5 is the book.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (i == at || i == at + 1) continue;
    if (arguments.at(i) == QLatin1String("--topic")) {
      bool ok = false;
      topic = i + 1 < arguments.size() ? arguments.at(i + 1).toInt(&ok) : -1;
      if (!ok || topic < 0) return Fail(QStringLiteral("--topic needs a topic number"));
      ++i;
    } else if (bookArgument.isEmpty()) {
      bookArgument = arguments.at(i);
    } else {
      return Fail(QStringLiteral("unexpected argument: %1").arg(arguments.at(i)));
    }
  }

  const BookDir book(ChooseBookDir(bookArgument.toStdString(),
                                   AppDirFromExecutablePath(QApplication::applicationFilePath().toStdString())));
  Contents contents;
  std::string error;
  if (!LoadContentsFile(book, contents, error)) return Fail(FromCp1251(error));
  const auto& files = contents.TopicFiles;
  if (topic < 0) {
    // Topics without a file are passed over: with files {"", "a.htm"} the topic becomes 1.
    for (std::size_t i = 0; i < files.size() && topic < 0; ++i) {
      if (!files[i].empty()) topic = static_cast<int>(i);
    }
    if (topic < 0) return Fail(QStringLiteral("the contents name no page"));
  }
  if (static_cast<std::size_t>(topic) >= files.size() || files[static_cast<std::size_t>(topic)].empty()) {
    return Fail(QStringLiteral("topic %1 is no page of the contents").arg(topic));
  }
  const std::string path = std::string(DataPaths::Information) + files[static_cast<std::size_t>(topic)];

  PageView view;  // never shown
  view.SetBook(&book);
  view.resize(800, 600);
  QEventLoop loop;
  bool loaded = false;
  // Both this signal and the two-minute timer end the loop; only the signal sets loaded, which
  // tells them apart afterwards.
  QObject::connect(&view, &PageView::DocumentComplete, &loop, [&] {
    loaded = true;
    loop.quit();
  });
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  view.Navigate(FromCp1251(path));
  loop.exec();
  if (!loaded) return Fail(QStringLiteral("the page did not load: %1").arg(FromCp1251(path)));
  if (!view.PrintToPdfFile(QFileInfo(out).absoluteFilePath())) {
    return Fail(QStringLiteral("cannot write %1").arg(out));
  }
  return 0;
}

}  // namespace spravka
