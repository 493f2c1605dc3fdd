// The page view's zoom on a 200 KB page: loading a page at the middle level
// and at the largest (the explicit sizes rescaled after the load), and one
// zoom step on a loaded page. The baseline is the load of the same page
// without explicit sizes at the middle level, where the zoom does no work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/book/book_dir.h"
#include "engine_env.h"
#include "ui/page/page_view.h"
#include "web_profile.h"

namespace {

std::filesystem::path bookRoot;
spravka::BookDir* book = nullptr;

// About 200 KB of paragraphs; with explicitSizes every paragraph carries a
// span in points and one in pixels.
std::string MakePage(bool explicitSizes) {
  std::string html = "<html><body>";
  for (int i = 0; html.size() < 200 * 1024; ++i) {
    html += "<p>Paragraph " + std::to_string(i) + " of the garden handbook, with plain words around ";
    if (explicitSizes)
      html += "<span style=\"font-size:14pt\">large words</span> and <span style=\"font-size:18px\">pixel words</span>";
    else
      html += "<b>bold words</b> and <i>italic words</i>";
    html += " and more plain words after them.</p>";
  }
  return html + "</body></html>";
}

void Load(spravka::PageView& view, const QString& path) {
  QEventLoop loop;
  QObject::connect(&view, &spravka::PageView::DocumentComplete, &loop, &QEventLoop::quit);
  view.Navigate(path);
  loop.exec();
}

void BM_LoadPage(benchmark::State& state) {
  const bool explicitSizes = state.range(0) != 0;
  const int level = static_cast<int>(state.range(1));
  spravka::PageView view(spravka::bench::WebProfile());
  view.SetBook(book);
  view.SetZoomLevel(level);
  const QString path = explicitSizes ? QStringLiteral("\\sized.htm") : QStringLiteral("\\plain.htm");
  const QString other = QStringLiteral("\\empty.htm");
  for (auto _ : state) {
    Load(view, path);
    state.PauseTiming();
    Load(view, other);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadPage)
    ->ArgNames({"sizes", "level"})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& state) {
  spravka::PageView view(spravka::bench::WebProfile());
  view.SetBook(book);
  Load(view, state.range(0) != 0 ? QStringLiteral("\\sized.htm") : QStringLiteral("\\plain.htm"));
  int level = 3;
  for (auto _ : state) {
    view.SetZoomLevel(level);
    level = level == 3 ? 4 : 3;
  }
}
BENCHMARK(BM_ZoomStep)->ArgName("sizes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  spravka::bench::UseOffscreenEngine();
  QApplication app(argc, argv);
  bookRoot = std::filesystem::temp_directory_path() / "spravka-zoom-bench";
  std::filesystem::create_directories(bookRoot);
  std::ofstream(bookRoot / "sized.htm", std::ios::binary) << MakePage(true);
  std::ofstream(bookRoot / "plain.htm", std::ios::binary) << MakePage(false);
  std::ofstream(bookRoot / "empty.htm", std::ios::binary) << "<html><body></body></html>";
  spravka::BookDir dir(bookRoot);
  book = &dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(bookRoot);
  return 0;
}
