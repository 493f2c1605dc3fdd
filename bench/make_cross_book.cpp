// Writes a book directory whose crossword lists hold COUNT generated words
// (text.cd gives each word as its text, page.cd leaves every line empty).
// usage: make-cross-book DIR [COUNT]
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "cross_words.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: make-cross-book DIR [COUNT]\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Data" / "CFG";
  char* end = nullptr;
  const unsigned long long count = argc == 3 ? std::strtoull(argv[2], &end, 10) : 1000000;
  if (argc == 3 && (end == argv[2] || *end != '\0')) {
    std::cerr << "make-cross-book: COUNT must be a number\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const spravka::StringList words = spravka::bench::GenerateCrossWords(count);
  const spravka::StringList pages(words.size());
  if (!WriteFile(dir / "Cross.cd", spravka::bench::JoinCrLf(words)) ||
      !WriteFile(dir / "Text.CD", spravka::bench::JoinCrLf(words)) ||
      !WriteFile(dir / "page.cd", spravka::bench::JoinCrLf(pages))) {
    std::cerr << "make-cross-book: cannot write under " << dir.string() << '\n';
    return 1;
  }
  return 0;
}
