// The full-text search over a scratch book: whatever the pages, the query,
// the options, the memory budget of the page cache and the number of
// threads, every topic counts what the counting pipeline gives for its page
// alone, in a first search and in the later ones the cache serves; folders,
// missing pages and names in another case count as the pipeline says.
//
// Input: one byte of options (bit 0 whole word, bit 1 match case), one byte
// of cache budget (in 256-byte steps), the query, LF, then up to twelve
// pages, each two bytes of length (little-endian) and its bytes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/search/count_in_page.h"
#include "core/search/page_text_cache.h"
#include "core/search/search_run.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

namespace fs = std::filesystem;

namespace {

fs::path g_base;

std::int32_t Expected(const std::optional<std::string>& page, const spravka::PreparedQuery& query) {
  if (!page) return 0;
  std::vector<char> bytes(page->begin(), page->end());
  return spravka::CountInText(bytes.data(), bytes.size(), query);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_base = fs::temp_directory_path() / ("spravka-fuzz-search-" + std::to_string(::getpid()));
  fs::remove_all(g_base);
  fs::create_directories(g_base / "Data" / "Information");
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_base, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  std::string_view input = fuzz::AsText(data, size);
  const unsigned char flags = fuzz::TakeByte(input);
  const std::size_t budget = std::size_t{fuzz::TakeByte(input)} * 256;
  const std::string query(fuzz::TakeLine(input));

  // Topic files and what each page holds (nothing: the count is 0).
  std::vector<std::string> files;
  std::vector<std::optional<std::string>> pages;
  const fs::path info = g_base / "Data" / "Information";
  fs::remove_all(info);
  fs::create_directories(info);
  for (int i = 0; i < 12 && !input.empty(); ++i) {
    const std::string_view page = fuzz::TakePiece(input);
    const std::string name = "p" + std::to_string(i) + ".htm";
    std::ofstream(info / name, std::ios::binary).write(page.data(), static_cast<std::streamsize>(page.size()));
    files.push_back(i % 2 ? "P" + std::to_string(i) + ".HTM" : name);  // odd ones through the resolver
    pages.emplace_back(page);
  }
  files.push_back("");  // a folder
  pages.emplace_back();
  files.push_back("missing.htm");
  pages.emplace_back();
  files.push_back("..\\Information\\p0.htm");  // only the resolver may follow ".."
  pages.push_back(pages.size() > 2 ? pages[0] : std::nullopt);

  const BookDir book(g_base);
  CountOptions options;
  options.wholeWord = (flags & 1) != 0;
  options.matchCase = (flags & 2) != 0;
  CountOptions otherCase = options;
  otherCase.matchCase = !options.matchCase;
  CountOptions otherWord = options;
  otherWord.wholeWord = !options.wholeWord;
  // A second query shaped like the first, as a later search would bring.
  const std::string spaced = query.substr(0, query.size() / 2) + " " + query.substr(query.size() / 2);

  for (const unsigned threads : {1u, 3u}) {
    PageTextCache cache(budget);
    const std::pair<std::string, CountOptions> searches[] = {{query, options}, {query, otherCase}, {spaced, options},
                                                             {query, options}, {query, otherWord}, {spaced, otherCase}};
    for (const auto& [text, opts] : searches) {
      const PreparedQuery prepared(text, opts);
      SearchRun run(book, files, prepared, &cache, threads);
      FUZZ_CHECK(run.topicCount() == static_cast<std::int32_t>(files.size()));
      for (std::int32_t t = 0; t < run.topicCount(); ++t) {
        FUZZ_CHECK(run.CountOf(t) == Expected(pages[static_cast<std::size_t>(t)], prepared));
      }
      FUZZ_CHECK(cache.used() <= cache.budget());
    }
  }
  return 0;
}
