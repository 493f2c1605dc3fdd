// The viewer's full-text search as the reader runs it, on the generated book
// of 20,000 pages (offscreen): from pressing "Искать" to the results list
// painted. Side by side in each iteration: the same search by spravka-cli's
// command, in process (`vs_cli` = viewer / command line). The later search
// runs from what the first one kept; after every kind of search the
// process's resident memory is set against the pages' own size
// (`rss_vs_pages`; `grown_vs_pages` for what the searches added to it since
// the book opened; `kept_vs_pages` for the cache alone).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "bench_books.h"
#include "cli/commands.h"
#include "engine_env.h"
#include "ui/search/result_list_view.h"
#include "ui/search/search_tab.h"
#include "web_profile.h"

namespace {

spravka::SearchTab* tab = nullptr;
QLineEdit* edit = nullptr;
spravka::ResultListView* results = nullptr;
const spravka::bench::BenchBook* book = nullptr;
double startMiB = 0;  // resident with the book open, before any search

double Seconds(const std::chrono::steady_clock::time_point& since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Presses "Искать" with the query and lets the list paint.
double ViewerSearch(const QString& query) {
  edit->setText(query);
  const auto start = std::chrono::steady_clock::now();
  tab->Search();
  results->repaint();
  QCoreApplication::processEvents();
  return Seconds(start);
}

double CliSearch(const char* queryUtf8) {
  std::ostringstream out;
  std::ostringstream err;
  const auto start = std::chrono::steady_clock::now();
  spravka::cli::RunCli({book->dir, out, err}, {"search", "--book", book->dir.string(), queryUtf8});
  return Seconds(start);
}

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

double PagesMiB() {
  double bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(book->dir / "Data/Information")) {
    if (entry.is_regular_file()) bytes += static_cast<double>(entry.file_size());
  }
  return bytes / (1 << 20);
}

void Report(benchmark::State& state, double viewer, double cli) {
  state.counters["vs_cli"] = cli > 0 ? viewer / cli : 0;
  const double pages = PagesMiB();
  state.counters["pages_MiB"] = pages;
  const double resident = ResidentMiB();
  state.counters["rss_vs_pages"] = resident / pages;
  state.counters["start_vs_pages"] = startMiB / pages;
  state.counters["grown_vs_pages"] = (resident - startMiB) / pages;  // what the searches added
  state.counters["kept_vs_pages"] = static_cast<double>(tab->Pages().used()) / (1 << 20) / pages;
  state.counters["results"] = results->count();
}

void BM_ViewerFirstSearch(benchmark::State& state) {
  double viewer = 0, cli = 0;
  for (auto _ : state) {
    tab->Pages().PrepareFor({});  // forget what the last iteration kept
    const double v = ViewerSearch(QString::fromUtf8(spravka::bench::kCommonWord));
    viewer += v;
    cli += CliSearch(spravka::bench::kCommonWord);
    state.SetIterationTime(v);
  }
  Report(state, viewer, cli);
}

void BM_ViewerLaterSearch(benchmark::State& state) {
  ViewerSearch(QString::fromUtf8(spravka::bench::kRareWord));
  double viewer = 0, cli = 0;
  for (auto _ : state) {
    const double v = ViewerSearch(QString::fromUtf8(spravka::bench::kCommonWord));
    viewer += v;
    cli += CliSearch(spravka::bench::kCommonWord);
    state.SetIterationTime(v);
  }
  Report(state, viewer, cli);
}

// Many searches of every kind; the memory after them.
void BM_ViewerManySearches(benchmark::State& state) {
  const char* queries[] = {"яблоня", "сад огород", "Malus", "крыжовник", "а", "яблоня груша"};
  double viewer = 0;
  for (auto _ : state) {
    for (const char* q : queries) viewer += ViewerSearch(QString::fromUtf8(q));
    state.SetIterationTime(viewer);
    viewer = 0;
  }
  Report(state, 1, 1);
}

BENCHMARK(BM_ViewerFirstSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ViewerLaterSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ViewerManySearches)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  spravka::bench::UseOffscreenEngine();
  QApplication app(argc, argv);
  book = &spravka::bench::GetBenchBook(20000);
  spravka::MainWindow::Options options;
  options.webProfile = &spravka::bench::WebProfile();
  options.appDir = book->dir;
  options.exitProcess = [](int) {};
  spravka::MainWindow window(std::move(options));
  window.show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  window.findChild<QTabWidget*>(QStringLiteral("SeSkinPageControl1"))->setCurrentIndex(1);
  tab = window.findChild<spravka::SearchTab*>(QStringLiteral("TabGlobSearch"));
  edit = tab->findChild<QLineEdit*>(QStringLiteral("EditGlobalSearch"));
  results = tab->findChild<spravka::ResultListView*>(QStringLiteral("LBGlobalSearch"));
  startMiB = ResidentMiB();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
