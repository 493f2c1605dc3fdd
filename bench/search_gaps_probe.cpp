// How long the viewer's full-text search holds the window's thread: a
// 1 ms timer ticks through a search of a generated book of PAGES pages
// (20,000 unless told) (offscreen, the real main window), and the longest stretch without a
// tick, from pressing "Искать" to the search's end, is the longest the
// window could not answer. The first search of the process (the titles'
// order worked out too), then ROUNDS searches that read every page again,
// then ROUNDS from what was kept.
//
//   search-gaps-probe [ROUNDS [PAGES]]        (taskset -c 0 for one core)
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_books.h"
#include "engine_env.h"
#include "ui/page/book_scheme.h"
#include "ui/search/search_tab.h"
#include "web_profile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Gaps {
  double longest = 0;  // ms
  double total = 0;    // ms, the whole search
  int ticks = 0;
};

Gaps SearchWithTicks(spravka::SearchTab& tab, QLineEdit& edit, const QString& query) {
  edit.setText(query);
  std::vector<Clock::time_point> marks;
  marks.reserve(4096);
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&marks] { marks.push_back(Clock::now()); });
  timer.setTimerType(Qt::PreciseTimer);
  timer.start(1);  // not 0: a spinning timer would take the cores the search counts on
  const auto start = Clock::now();
  marks.push_back(start);
  tab.Search();
  marks.push_back(Clock::now());
  timer.stop();
  Gaps gaps;
  gaps.ticks = static_cast<int>(marks.size()) - 2;
  gaps.total = Ms(marks.back() - start);
  for (std::size_t i = 1; i < marks.size(); ++i) gaps.longest = std::max(gaps.longest, Ms(marks[i] - marks[i - 1]));
  return gaps;
}

void Print(const char* name, std::vector<Gaps> runs) {
  std::sort(runs.begin(), runs.end(), [](const Gaps& a, const Gaps& b) { return a.longest < b.longest; });
  const Gaps& mid = runs[runs.size() / 2];
  std::printf("%-8s longest gap ms min %.1f median %.1f max %.1f   (search %.1f ms, %d ticks at the median)\n", name,
              runs.front().longest, mid.longest, runs.back().longest, mid.total, mid.ticks);
}

}  // namespace

int main(int argc, char** argv) {
  spravka::bench::UseOffscreenEngine();
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
  spravka::RegisterBookScheme();
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const int pages = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20000;
  const auto& book = spravka::bench::GetBenchBook(pages);
  spravka::MainWindow::Options options;
  options.webProfile = &spravka::bench::WebProfile();
  options.appDir = book.dir;
  options.exitProcess = [](int) {};
  spravka::MainWindow window(std::move(options));
  window.show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  window.findChild<QTabWidget*>(QStringLiteral("SeSkinPageControl1"))->setCurrentIndex(1);
  spravka::SearchTab& tab = *window.findChild<spravka::SearchTab*>(QStringLiteral("TabGlobSearch"));
  QLineEdit& edit = *tab.findChild<QLineEdit*>(QStringLiteral("EditGlobalSearch"));
  const QString query = QString::fromUtf8(spravka::bench::kCommonWord);

  Print("first", {SearchWithTicks(tab, edit, query)});
  std::vector<Gaps> read;
  std::vector<Gaps> kept;
  for (int i = 0; i < rounds; ++i) {
    tab.Pages().PrepareFor({});  // forget what was kept
    read.push_back(SearchWithTicks(tab, edit, query));
  }
  for (int i = 0; i < rounds; ++i) kept.push_back(SearchWithTicks(tab, edit, query));
  Print("read", read);
  Print("kept", kept);
  return 0;
}
