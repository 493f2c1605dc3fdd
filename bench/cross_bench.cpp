// The crossword search over a list of a million words, as the viewer runs it
// once the lists are loaded.
#include <benchmark/benchmark.h>

#include "core/book/codepage.h"
#include "core/crossword/cross_search.h"
#include "cross_words.h"

namespace {

// As loading keeps them: one buffer, folded by the search as it compares.
const spravka::FoldedList& Words() {
  static const spravka::FoldedList words(spravka::ListLines::FromEntries(spravka::bench::GenerateCrossWords(1000000)));
  return words;
}

void BM_FindCrossWords(benchmark::State& state, const char* patternUtf8) {
  const std::string pattern = *spravka::Utf8ToCp1251(patternUtf8);
  const spravka::FoldedList& words = Words();
  spravka::GrowList<std::int32_t> hits(1000);
  std::int32_t found = 0;
  for (auto _ : state) {
    found = spravka::FindCrossWords(pattern, words, hits);
    benchmark::DoNotOptimize(found);
  }
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["found"] = found;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}

BENCHMARK_CAPTURE(BM_FindCrossWords, few_letters_known, "к+т+++")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindCrossWords, all_five_letter_words, "+++++")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindCrossWords, whole_word, "яблоня")->Unit(benchmark::kMillisecond);
// Sixteen signs, one more than the 15 letters of the longest generated word.
BENCHMARK_CAPTURE(BM_FindCrossWords, no_word_that_long, "++++++++++++++++")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
