// Opening a 200 KB page in the page view, from Navigate to the first paint
// of the page, against QTextBrowser showing the same text already decoded
// (setHtml and the first paint): the difference is our reading, decoding
// and events. Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QEventLoop>
#include <QTextBrowser>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "book_generator.h"
#include "core/book/book_dir.h"
#include "engine_env.h"
#include "ui/common/text_convert.h"
#include "ui/page/book_scheme.h"
#include "ui/page/page_view.h"
#include "web_profile.h"

namespace {
namespace fs = std::filesystem;

// The generator's pages 1 and 2.
constexpr const char* kPages[2] = {"\\Data\\Information\\p000001.htm", "\\Data\\Information\\p000002.htm"};

struct Fixture {
  fs::path root = fs::temp_directory_path() / ("spravka-page-bench-" + std::to_string(::getpid()));
  std::string page;  // 1251
  Fixture() {
    spravka::bench::BookShape shape;
    shape.pages = 2;
    shape.pageBytes = 200 * 1024;
    shape.foldersEvery = 0;
    spravka::bench::GenerateBook(shape, root);
    const auto path = spravka::BookDir(root).Resolve(kPages[0]);
    if (!path) throw std::runtime_error("the generated book has no page 1");
    page = spravka::ReadWholeFile(*path).value_or(std::string());
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture* fixture = nullptr;

void BM_OpenPage(benchmark::State& state) {
  const spravka::BookDir book(fixture->root);
  spravka::PageView view(spravka::bench::WebProfile());
  view.resize(535, 486);
  view.SetBook(&book);
  view.show();
  // Two pages in turn, so every load replaces a document of the same size.
  const QString pages[2] = {QString::fromLatin1(kPages[0]), QString::fromLatin1(kPages[1])};
  std::size_t turn = 0;
  for (auto _ : state) {
    QEventLoop loop;
    QObject::connect(&view, &spravka::PageView::DocumentComplete, &loop, &QEventLoop::quit);
    view.Navigate(pages[turn++ % 2]);
    loop.exec();
    benchmark::DoNotOptimize(view.grab());
  }
  state.counters["bytes"] = static_cast<double>(fixture->page.size());
}

void BM_QtSetHtmlBaseline(benchmark::State& state) {
  QTextBrowser view;
  view.resize(535, 486);
  view.show();
  const QString html = spravka::FromCp1251(fixture->page);
  for (auto _ : state) {
    view.setHtml(html);
    benchmark::DoNotOptimize(view.grab());
  }
  state.counters["bytes"] = static_cast<double>(fixture->page.size());
}

BENCHMARK(BM_OpenPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSetHtmlBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  spravka::bench::UseOffscreenEngine();
  spravka::RegisterBookScheme();
  QApplication app(argc, argv);
  Fixture made;
  fixture = &made;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
