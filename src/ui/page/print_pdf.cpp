/*
 * Prints one topic of a book to PDF without a window: it loads the contents, opens the topic's
 * page in a view that stays hidden, waits in a local event loop for it to complete, and has the
 * view write the file. A step that fails ends the run through Fail.
 */
#include "ui/page/print_pdf.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "core/book/book_dir.h"
#include "core/book/data_paths.h"
#include "core/contents/contents_parser.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "spravka: %s\n", message.toUtf8().constData());
  return 1;
}

}  // namespace

int PrintTopicToPdf(BookWebProfile& profile, const std::filesystem::path& bookDir, int topic, const QString& out) {
  const BookDir book(bookDir);
  Contents contents;
  std::string error;
  if (!LoadContentsFile(book, contents, error)) return Fail(FromCp1251(error));
  const auto& files = contents.TopicFiles;
  // The cast turns a negative topic into a huge unsigned value, so this one comparison refuses -1
  // as well as an index past the end.
  if (static_cast<std::size_t>(topic) >= files.size() || files[static_cast<std::size_t>(topic)].empty()) {
    return Fail(QStringLiteral("topic %1 is no page of the contents").arg(topic));
  }
  const std::string path = std::string(DataPaths::Information) + files[static_cast<std::size_t>(topic)];

  PageView view(profile);  // never shown
  view.SetBook(&book);
  view.resize(800, 600);
  QEventLoop loop;
  bool loaded = false;
  QObject::connect(&view, &PageView::DocumentComplete, &loop, [&] {
    loaded = true;
    loop.quit();
  });
  // After 120000 ms, two minutes, this quits the same loop but leaves loaded false, which tells a
  // timeout from a completed page.
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  view.Navigate(FromCp1251(path));
  loop.exec();
  if (!loaded) return Fail(QStringLiteral("the page did not load: %1").arg(FromCp1251(path)));
  // Our error page is no printout of the book's page.
  if (view.ShowsErrorPage()) return Fail(QStringLiteral("the page could not be shown: %1").arg(FromCp1251(path)));
  QString why;
  if (!view.PrintToPdfFile(QFileInfo(out).absoluteFilePath(), &why)) {
    return Fail(QStringLiteral("cannot write %1: %2").arg(out, why));
  }
  return 0;
}

}  // namespace spravka
