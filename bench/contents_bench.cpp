// Reading and parsing the contents file of generated books of 2,000 and
// 20,000 topics, the core part of the viewer's start-up.
#include <benchmark/benchmark.h>

#include "bench_books.h"
#include "core/book/book_dir.h"
#include "core/contents/contents_parser.h"

namespace {

void BM_LoadContentsFile(benchmark::State& state) {
  const spravka::BookDir book(spravka::bench::ScratchNestedBook(static_cast<std::int32_t>(state.range(0)), 256));
  std::size_t lines = 0;
  for (auto _ : state) {
    spravka::Contents contents;
    std::string error;
    if (!spravka::LoadContentsFile(book, contents, error)) return state.SkipWithError(error.c_str());
    lines = contents.lines.size();
    benchmark::DoNotOptimize(contents);
  }
  state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(BM_LoadContentsFile)->Arg(2000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  spravka::bench::RemoveScratchBooks();
  return 0;
}
