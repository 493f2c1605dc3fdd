// spravka-make-book DIR [PAGES [PAGE_BYTES [FOLDERS_EVERY [FOLDERS_PER_SECTION [START_PAGE]]]]]:
// writes a large generated book for the benchmarks (default 2000 pages of
// 10240 bytes, a folder every 100 pages, no sections, no start page).
#include <charconv>
#include <cstdio>
#include <exception>
#include <string_view>

#include "book_generator.h"

namespace {

bool ParseInt(std::string_view text, std::int32_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  spravka::bench::BookShape shape;
  std::int32_t startPage = 0;
  if (argc < 2 || argc > 7 || (argc > 2 && !ParseInt(argv[2], shape.pages)) ||
      (argc > 3 && !ParseInt(argv[3], shape.pageBytes)) || (argc > 4 && !ParseInt(argv[4], shape.foldersEvery)) ||
      (argc > 5 && !ParseInt(argv[5], shape.foldersPerSection)) ||
      (argc > 6 && (!ParseInt(argv[6], startPage) || startPage > 1))) {
    std::fprintf(
        stderr,
        "usage: spravka-make-book DIR [PAGES [PAGE_BYTES [FOLDERS_EVERY [FOLDERS_PER_SECTION [START_PAGE]]]]]\n"
        "       START_PAGE 1: topic 0 is a page of its own, opened at start-up\n");
    return 2;
  }
  shape.startPage = startPage == 1;
  try {
    spravka::bench::GenerateBook(shape, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spravka-make-book: %s\n", e.what());
    return 1;
  }
  return 0;
}
