// The page view loading a page of a scratch book: its charset, the engine's
// document, its links, pictures and style sheets served from the book. Nothing may crash or hang, whatever the page.
// Runs on Qt's offscreen platform.
//
// Input: the page's bytes.
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/book/book_dir.h"
#include "fuzz_check.h"
#include "ui/page/book_scheme.h"
#include "ui/page/book_web_profile.h"
#include "ui/page/page_view.h"

namespace fs = std::filesystem;

namespace {

fs::path g_base;
// Made once and never destroyed: Qt's own statics go before any handler
// run at exit could take these down.
QApplication* g_app = nullptr;
spravka::BookDir* g_book = nullptr;
spravka::BookWebProfile* g_profile = nullptr;
spravka::PageView* g_view = nullptr;

void Write(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Qt's caches (fonts, glyphs, the style) grow as pages need them; they are
// no leaks of one input.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
  if (::geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  spravka::RegisterBookScheme();
  g_base = fs::temp_directory_path() / ("spravka-fuzz-page-" + std::to_string(::getpid()));
  fs::remove_all(g_base);
  // A page beside the book, an image and a style sheet inside it for the page's links to reach.
  Write(g_base / "outside" / "secret.htm", "<p>secret</p>");
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  Write(g_base / "book" / "Data" / "Information" / "Img" / "a.png", std::string_view(png.constData(), png.size()));
  Write(g_base / "book" / "Data" / "Information" / "style.css", "p { color: red; }");
  Write(g_base / "book" / "Data" / "Information" / "other.htm", "<p>other</p>");
  // The application keeps a reference to its argc for its whole life.
  static int argc = 1;
  static char name[] = "page_view_fuzzer";
  static char* argv[] = {name, nullptr};
  g_app = new QApplication(argc, argv);
  g_book = new spravka::BookDir(g_base / "book");
  g_profile = new spravka::BookWebProfile();
  g_view = new spravka::PageView(*g_profile);
  g_view->SetBook(g_book);
  g_view->SetExternalHandler([](const QUrl&) {});
  g_view->resize(640, 480);
  g_view->show();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_base, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Write(g_base / "book" / "Data" / "Information" / "page.htm", spravka::fuzz::AsText(data, size));
  bool done = false;
  const auto connection =
      QObject::connect(g_view, &spravka::PageView::DocumentComplete, g_view, [&done] { done = true; });
  g_view->Navigate(QStringLiteral("\\Data\\Information\\page.htm"));
  while (!done) QApplication::processEvents(QEventLoop::AllEvents);
  QObject::disconnect(connection);
  FUZZ_CHECK(g_view->LocationURL() == QStringLiteral("\\Data\\Information\\page.htm"));
  (void)g_view->PageText();
  return 0;
}
