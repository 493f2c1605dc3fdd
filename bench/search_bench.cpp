// The full-text search: the counting pipeline over one page, a first search
// over every page of a generated book (files read, text kept), and a later
// search over the same book from what the first one kept. Side by side in
// one run: the engine's search against plainly reading the same files with
// the same threads, each with a descriptor table of its own (`read_vs_search`,
// 1 at best: the search costs no more than reading), and the viewer's first
// search (which keeps the texts) against the command line's (`vs_cli`).
// `taskset -c 0-7 search_bench --benchmark_filter=SearchVsRead/pages:80000`
// gives the 80,000-page book on 8 cores.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "bench_books.h"
#include "core/book/book_dir.h"
#include "core/book/codepage.h"
#include "core/search/count_in_page.h"
#include "core/search/forms_query.h"
#include "core/search/search_run.h"
#include "core/text/word_forms.h"
#include "read_floor.h"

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

// The strip alone: in place (the command line's search) and into a separate
// block (the viewer's kept texts). One page over and over lets the branch
// predictor learn its marks; 256 pages in turn show what a search pays.
std::vector<std::string> ReadBenchPages(std::size_t count) {
  const BenchBook& book = GetBenchBook(2000);
  std::vector<std::string> pages;
  for (const std::string& name : book.topicFiles) {
    if (pages.size() == count) break;
    if (name.empty()) continue;
    std::ifstream in(book.dir / "Data/Information" / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    pages.push_back(bytes.str());
  }
  return pages;
}

void BM_StripPageText(benchmark::State& state) {
  const std::vector<std::string> pages = ReadBenchPages(static_cast<std::size_t>(state.range(1)));
  const bool inPlace = state.range(0) != 0;
  PageBuffer buffer;
  std::vector<char> out(std::size_t{1} << 20);
  std::int64_t bytes = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string& page = pages[next];
    next = next + 1 == pages.size() ? 0 : next + 1;
    buffer.Assign(page);
    benchmark::DoNotOptimize(StripPageTextInto(buffer.data(), buffer.size(), inPlace ? buffer.data() : out.data()));
    benchmark::ClobberMemory();
    bytes += static_cast<std::int64_t>(page.size());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_StripPageText)->ArgNames({"in_place", "pages"})->ArgsProduct({{1, 0}, {1, 256}});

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
  // The first search of the run keeps the stripped texts; every later query
  // folds or collapses on the fly.
  RunOnce(book, dir, Query(kRareWord, state.range(1) == 0), &cache, Threads(state));
  const PreparedQuery query = Query(kCommonWord, state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(RunOnce(book, dir, query, &cache, Threads(state)));
  state.counters["kept_MiB"] = static_cast<double>(cache.used()) / (1 << 20);
}

// Reads every page file whole as the floor does (a descriptor table per
// helper, the folder held open): what reading the bytes costs, the scan's baseline.
std::int64_t ReadAllPages(const BenchBook& book, unsigned threads) {
  return ReadFilesAsTheFloor((book.dir / "Data/Information").string(), book.topicFiles, threads);
}

double Seconds(const std::chrono::steady_clock::time_point& since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each iteration reads the pages, then searches them (no cache), then
// searches them keeping the texts as the viewer does.
// Args: pages, match case, threads, and the word: 0 one that every page
// holds, 1 one that none holds (most pages need not be stripped).
void BM_SearchVsRead(benchmark::State& state) {
  const BenchBook& book = GetBenchBook(static_cast<std::int32_t>(state.range(0)));
  const BookDir dir(book.dir);
  const PreparedQuery query = Query(state.range(3) != 0 ? kAbsentWord : kCommonWord, state.range(1) != 0);
  const unsigned threads = Threads(state);
  double read = 0, cli = 0, viewer = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bytes = ReadAllPages(book, threads);
    read += Seconds(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(RunOnce(book, dir, query, nullptr, threads));
    const double c = Seconds(start);
    cli += c;
    PageTextCache cache;
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(RunOnce(book, dir, query, &cache, threads));
    viewer += Seconds(start);
    state.SetIterationTime(c);
  }
  state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
  state.counters["read_vs_search"] = cli > 0 ? read / cli : 0;
  state.counters["vs_cli"] = cli > 0 ? viewer / cli : 0;
}
BENCHMARK(BM_SearchVsRead)
    ->ArgNames({"pages", "case", "threads", "absent"})
    ->Args({2000, 0, 1, 0})
    ->Args({2000, 0, 0, 0})
    ->Args({20000, 0, 1, 0})
    ->Args({20000, 0, 0, 0})
    ->Args({20000, 1, 0, 0})
    ->Args({20000, 0, 1, 1})
    ->Args({20000, 0, 0, 1})
    ->Args({80000, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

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

// The viewer's engine path in the word-forms mode against the whole-word
// search of the same word, side by side in each iteration: a first search
// (nothing kept) and a later one of each. The dictionary is read once, before.
// Arg: pages.
void BM_FormsVsWord(benchmark::State& state) {
  const auto dictionary = WordForms::LoadDefault();
  if (!dictionary) {
    state.SkipWithError("no Russian dictionary (scripts/deps.sh)");
    return;
  }
  const BenchBook& book = GetBenchBook(static_cast<std::int32_t>(state.range(0)));
  const BookDir dir(book.dir);
  const PreparedQuery word(*Utf8ToCp1251(kCommonWord), CountOptions{true, false});
  const PreparedQuery forms(FormsQuery::Make(*Utf8ToCp1251(kCommonWord), *dictionary));
  const unsigned threads = SearchRun::DefaultThreads();
  double firstWord = 0, firstForms = 0, laterWord = 0, laterForms = 0;
  auto timed = [&](const PreparedQuery& q, PageTextCache* cache, double& sum) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(RunOnce(book, dir, q, cache, threads));
    sum += Seconds(start);
  };
  for (auto _ : state) {
    PageTextCache a, b;
    timed(word, &a, firstWord);
    timed(forms, &b, firstForms);
    timed(word, &a, laterWord);
    timed(forms, &b, laterForms);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["first_word_ms"] = firstWord / n * 1000;
  state.counters["first_forms_ms"] = firstForms / n * 1000;
  state.counters["later_word_ms"] = laterWord / n * 1000;
  state.counters["later_forms_ms"] = laterForms / n * 1000;
  state.counters["first_forms_vs_word"] = firstWord > 0 ? firstForms / firstWord : 0;
  state.counters["later_forms_vs_word"] = laterWord > 0 ? laterForms / laterWord : 0;
}
BENCHMARK(BM_FormsVsWord)->ArgName("pages")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace spravka::bench

BENCHMARK_MAIN();
