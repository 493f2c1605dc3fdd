// Reading and parsing the contents file of generated books of 2,000 and
// 20,000 topics, the core part of the viewer's start-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <unistd.h>

#include "app/book_dir.h"
#include "book_generator.h"
#include "contents/contents_parser.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Scratch() {
  static const fs::path dir = fs::temp_directory_path() / ("spravka-contents-bench-" + std::to_string(::getpid()));
  return dir;
}

const fs::path& Book(std::size_t topics) {
  static std::map<std::size_t, fs::path> books;
  auto [it, made] = books.try_emplace(topics, Scratch() / std::to_string(topics));
  if (made) spravka::bench::GenerateBook(spravka::bench::NestedShape(static_cast<std::int32_t>(topics), 256), it->second);
  return it->second;
}

void BM_LoadContentsFile(benchmark::State& state) {
  const spravka::BookDir book(Book(static_cast<std::size_t>(state.range(0))));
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

BENCHMARK(BM_LoadContentsFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(Scratch(), ec);
  return 0;
}
