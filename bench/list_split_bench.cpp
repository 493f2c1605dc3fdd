// Splitting a list file of a million lines, as start-up does for each list:
// short dictionary headwords and longer crossword texts.
#include <benchmark/benchmark.h>

#include "core/book/list_file.h"
#include "cross_words.h"
#include "dic_words.h"

namespace {

void BM_SplitListLines(benchmark::State& state, const spravka::StringList& lines) {
  const std::string text = spravka::bench::JoinCrLf(lines);
  for (auto _ : state) {
    const std::vector<std::string> split = spravka::SplitListLines(text);
    benchmark::DoNotOptimize(split.data());
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK_CAPTURE(BM_SplitListLines, headwords, spravka::bench::GenerateHeadwords(1000000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitListLines, cross_words, spravka::bench::GenerateCrossWords(1000000))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
