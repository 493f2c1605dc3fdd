// The viewer's crossword search over a million words, the result list filled
// as the tab shows it (offscreen, window not shown).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "app/main_window.h"
#include "cross_words.h"

namespace {

spravka::MainWindow* form = nullptr;

void BM_ViewerCrossSearch(benchmark::State& state, const char* patternUtf8) {
  const QString pattern = QString::fromUtf8(patternUtf8);
  std::int32_t found = 0;
  for (auto _ : state) {
    found = form->FindCrossWords(pattern, form->LBKrswrd);
    benchmark::DoNotOptimize(found);
  }
  state.counters["words"] = static_cast<double>(form->Cross.CrossWords.size());
  state.counters["found"] = found;
}

BENCHMARK_CAPTURE(BM_ViewerCrossSearch, few_letters_known, "к+т+++")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewerCrossSearch, all_five_letter_words, "+++++")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewerCrossSearch, whole_word, "яблоня")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  spravka::MainWindow::Options options;
  options.appDir = std::filesystem::temp_directory_path();
  options.exitProcess = [](int) {};
  spravka::MainWindow window(std::move(options));
  window.Cross.CrossWords = spravka::bench::GenerateCrossWords(1000000);
  window.Cross.CrossFolded = spravka::FoldedList::FromEntries(window.Cross.CrossWords);  // as loading the lists does
  form = &window;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
