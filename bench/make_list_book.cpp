// Writes a book directory whose crossword or dictionary lists hold COUNT
// generated entries, for the whole-process comparisons with grep.
//   cross: text.cd gives each word as its text, page.cd leaves every line empty
//   dic:   LB_1.BS names an article "tNNNNNNN" for each headword; no article is written
// usage: make-list-book cross|dic DIR [COUNT]
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "cross_words.h"
#include "dic_words.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteCrossLists(const std::filesystem::path& dir, std::size_t count) {
  const spravka::StringList words = spravka::bench::GenerateCrossWords(count);
  const std::string joined = spravka::bench::JoinCrLf(words);
  return WriteFile(dir / "Cross.cd", joined) && WriteFile(dir / "Text.CD", joined) &&
         WriteFile(dir / "page.cd", spravka::bench::JoinCrLf(spravka::StringList(words.size())));
}

bool WriteDicLists(const std::filesystem::path& dir, std::size_t count) {
  spravka::StringList names;
  names.reserve(count);
  for (std::size_t i = 0; i < count; ++i) names.push_back('t' + std::to_string(i));
  return WriteFile(dir / "lb.bs", spravka::bench::JoinCrLf(spravka::bench::GenerateHeadwords(count))) &&
         WriteFile(dir / "LB_1.bs", spravka::bench::JoinCrLf(names));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view kind = argc > 1 ? argv[1] : "";
  if (argc < 3 || argc > 4 || (kind != "cross" && kind != "dic")) {
    std::cerr << "usage: make-list-book cross|dic DIR [COUNT]\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[2]) / "Data" / "CFG";
  char* end = nullptr;
  const unsigned long long count = argc == 4 ? std::strtoull(argv[3], &end, 10) : 1000000;
  if (argc == 4 && (end == argv[3] || *end != '\0')) {
    std::cerr << "make-list-book: COUNT must be a number\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!(kind == "cross" ? WriteCrossLists(dir, count) : WriteDicLists(dir, count))) {
    std::cerr << "make-list-book: cannot write under " << dir.string() << '\n';
    return 1;
  }
  return 0;
}
