// The dictionary search over a million headwords, as the dialog runs it once
// the lists are loaded: the core search alone (the dialog's list then reads
// the rows it shows from the hits).
#include <benchmark/benchmark.h>

#include "core/book/book_lists.h"
#include "core/book/codepage.h"
#include "core/dictionary/dictionary_search.h"
#include "dic_words.h"

namespace {

// As loading keeps them: one buffer, folded by the search as it compares.
const spravka::FoldedList& Headwords() {
  static const spravka::FoldedList words(spravka::ListLines::FromEntries(spravka::bench::GenerateHeadwords(1000000)));
  return words;
}

void BM_SearchDictionary(benchmark::State& state, const char* queryUtf8, bool onlyAtStart) {
  const std::string query = *spravka::Utf8ToCp1251(queryUtf8);
  const spravka::FoldedList& words = Headwords();
  spravka::GrowList<std::int32_t> hits(1000);
  int found = 0;
  for (auto _ : state) {
    found = spravka::SearchDictionary(query, words, onlyAtStart, hits);
    benchmark::DoNotOptimize(found);
  }
  state.counters["headwords"] = static_cast<double>(words.size());
  state.counters["found"] = found;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}

BENCHMARK_CAPTURE(BM_SearchDictionary, start_two_letters, "ра", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchDictionary, start_long, "бокарова", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchDictionary, anywhere_two_letters, "ра", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchDictionary, anywhere_three_letters, "ков", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchDictionary, anywhere_none, "щъщ", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchDictionary, anywhere_one_letter, "а", false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
