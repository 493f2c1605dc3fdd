// Splitting a list file of a million lines: short dictionary headwords and
// longer crossword texts, into separate strings (SplitListLines) and, as
// loading the lists does, into one buffer with an offset a line
// (BM_ListLines, the copy of the text included; `held_vs_text` is the heap
// it keeps over the file's bytes).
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

void BM_ListLines(benchmark::State& state, const spravka::StringList& lines) {
  const std::string text = spravka::bench::JoinCrLf(lines);
  std::size_t held = 0;
  for (auto _ : state) {
    const spravka::ListLines list = spravka::ListLines::FromText(text);
    benchmark::DoNotOptimize(list.text().data());
    held = list.HeldBytes();
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["held_vs_text"] = static_cast<double>(held) / static_cast<double>(text.size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK_CAPTURE(BM_ListLines, headwords, spravka::bench::GenerateHeadwords(1000000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListLines, cross_words, spravka::bench::GenerateCrossWords(1000000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitListLines, headwords, spravka::bench::GenerateHeadwords(1000000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SplitListLines, cross_words, spravka::bench::GenerateCrossWords(1000000))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
