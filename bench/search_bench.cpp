// The full-text search: the counting pipeline over one page, a first search
// over every page of a generated book (files read, text kept), and a later
// search over the same book from what the first one kept.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/book_dir.h"
#include "app/codepage.h"
#include "bench_books.h"
#include "search/count_in_page.h"
#include "search/search_run.h"

namespace spravka::bench {
namespace {

PreparedQuery Query(const char* utf8, bool matchCase) {
  return PreparedQuery(*Utf8ToCp1251(utf8), CountOptions{false, matchCase});
}

std::int64_t RunOnce(const BenchBook& book, const BookDir& dir, const PreparedQuery& query, PageTextCache* cache,
                     unsigned threads) {
  SearchRun run(dir, book.topicFiles, query, cache, threads);
  std::int64_t total = 0;
  for (std::int32_t i = 0; i < run.topicCount(); ++i) total += run.CountOf(i);
  return total;
}

void BM_CountInText(benchmark::State& state) {
  const BenchBook& book = GetBenchBook(2000);
  std::ifstream in(book.dir / "Data/Information/p000001.htm", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string page = bytes.str();
  const PreparedQuery query = Query(kCommonWord, state.range(0) != 0);
  PageBuffer buffer;
  for (auto _ : state) {
    buffer.Assign(page);
    benchmark::DoNotOptimize(CountInText(buffer.data(), buffer.size(), query));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_CountInText)->ArgName("case")->Arg(0)->Arg(1);

// Args: pages, match case, threads (0: as many as the machine has).
unsigned Threads(const benchmark::State& state) {
  return state.range(2) == 0 ? SearchRun::DefaultThreads() : static_cast<unsigned>(state.range(2));
}

void BM_FirstSearch(benchmark::State& state) {
  const BenchBook& book = GetBenchBook(static_cast<std::int32_t>(state.range(0)));
  const BookDir dir(book.dir);
  const PreparedQuery query = Query(kCommonWord, state.range(1) != 0);
  std::size_t kept = 0;
  for (auto _ : state) {
    PageTextCache cache;
    benchmark::DoNotOptimize(RunOnce(book, dir, query, &cache, Threads(state)));
    kept = cache.used();
  }
  state.counters["kept_MiB"] = static_cast<double>(kept) / (1 << 20);
}

void BM_LaterSearch(benchmark::State& state) {
  const BenchBook& book = GetBenchBook(static_cast<std::int32_t>(state.range(0)));
  const BookDir dir(book.dir);
  PageTextCache cache;
  // The first search of the run, in the other case mode, leaves the plain text;
  // the later ones also keep the folded text once they need it.
  RunOnce(book, dir, Query(kRareWord, state.range(1) == 0), &cache, Threads(state));
  RunOnce(book, dir, Query(kRareWord, state.range(1) != 0), &cache, Threads(state));
  const PreparedQuery query = Query(kCommonWord, state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(RunOnce(book, dir, query, &cache, Threads(state)));
  state.counters["kept_MiB"] = static_cast<double>(cache.used()) / (1 << 20);
}

void SearchArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"pages", "case", "threads"});
  for (const std::int64_t pages : {2000, 20000}) {
    for (const std::int64_t matchCase : {0, 1}) {
      for (const std::int64_t threads : {1, 0}) b->Args({pages, matchCase, threads});
    }
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_FirstSearch)->Apply(SearchArgs);
BENCHMARK(BM_LaterSearch)->Apply(SearchArgs);

}  // namespace
}  // namespace spravka::bench

BENCHMARK_MAIN();
