// The viewer's crossword search over a million words, the result list filled
// as the tab shows it (offscreen, window not shown).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "cross_words.h"
#include "engine_env.h"
#include "ui/common/skin_message.h"
#include "ui/crossword/crossword_tab.h"

namespace {

// Benchmarks are registered before main and receive only their state and pattern, so they reach
// main's objects through these pointers. Both must be set before RunSpecifiedBenchmarks and are
// valid only while main runs.
spravka::CrosswordTab* tab = nullptr;
const spravka::CrossLists* lists = nullptr;

void BM_ViewerCrossSearch(benchmark::State& state, const char* patternUtf8) {
  // Converted before the loop, so that only the tab's own search is timed.
  const QString pattern = QString::fromUtf8(patternUtf8);
  std::int32_t found = 0;
  for (auto _ : state) {
    found = tab->FindCrossWords(pattern);
    benchmark::DoNotOptimize(found);
  }
  state.counters["words"] = static_cast<double>(lists->CrossWords.size());
  state.counters["found"] = found;
}

BENCHMARK_CAPTURE(BM_ViewerCrossSearch, few_letters_known, "к+т+++")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewerCrossSearch, all_five_letter_words, "+++++")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewerCrossSearch, whole_word, "яблоня")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which chooses its platform from the environment when
  // constructed.
  spravka::bench::UseOffscreenEngine();
  QApplication app(argc, argv);
  spravka::CrossLists cross;
  cross.CrossWords = spravka::ListLines::FromEntries(spravka::bench::GenerateCrossWords(1000000));
  // Built from CrossWords, so the words must be filled in first.
  cross.CrossFolded = spravka::FoldedList(cross.CrossWords);  // as loading the lists does
  const spravka::SkinMessage messages(nullptr);
  // Declared after the lists and messages it is given, so it is destroyed before them.
  spravka::CrosswordTab crossTab(cross, messages);
  tab = &crossTab;
  lists = &cross;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
