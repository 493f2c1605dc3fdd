// The passages of a results line's tooltip: reading, stripping and searching
// one 250 KB page for its first three hits (what a thread of the pool does
// for the line asked for), against reading the same file alone. The page is
// in the system's file cache after the first round, as a page just searched is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/book/codepage.h"
#include "core/search/snippet.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Page() {
  static const fs::path path = [] {
    const fs::path file = fs::temp_directory_path() / "spravka-snippet-bench.htm";
    std::string html = "<html><body>";
    for (int i = 0; html.size() < 250 * 1024; ++i) {
      html += "<p><a href=\"#e" + std::to_string(i) + "\">Статья " + std::to_string(i) +
              "</a>: уход за садом, полив и подкормка.</p>";
    }
    html += "<p>В конце крыжовник.</p></body></html>";
    std::ofstream(file, std::ios::binary) << spravka::Utf8ToCp1251(html).value_or(std::string());
    return file;
  }();
  return path;
}

void BM_PageSnippets(benchmark::State& state, const char* word) {
  const spravka::PreparedQuery query(spravka::Utf8ToCp1251(word).value_or(std::string()), {});
  std::size_t passages = 0;
  for (auto _ : state) passages = spravka::PageFileSnippets(Page(), query).size();
  state.counters["passages"] = static_cast<double>(passages);
}
BENCHMARK_CAPTURE(BM_PageSnippets, common_word, "полив")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSnippets, word_at_the_end, "крыжовник")->Unit(benchmark::kMillisecond);

void BM_ReadPageBaseline(benchmark::State& state) {
  spravka::PageBuffer buffer;
  for (auto _ : state) benchmark::DoNotOptimize(buffer.ReadFile(Page()));
}
BENCHMARK(BM_ReadPageBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
