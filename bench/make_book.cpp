// spravka-make-book DIR [PAGES [PAGE_BYTES [FOLDERS_EVERY]]]: writes a large
// generated book for the benchmarks (default 2000 pages of 10240 bytes).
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
  if (argc < 2 || argc > 5 || (argc > 2 && !ParseInt(argv[2], shape.pages)) ||
      (argc > 3 && !ParseInt(argv[3], shape.pageBytes)) || (argc > 4 && !ParseInt(argv[4], shape.foldersEvery))) {
    std::fprintf(stderr, "usage: spravka-make-book DIR [PAGES [PAGE_BYTES [FOLDERS_EVERY]]]\n");
    return 2;
  }
  try {
    spravka::bench::GenerateBook(shape, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spravka-make-book: %s\n", e.what());
    return 1;
  }
  return 0;
}
