// Writes a book directory whose dictionary lists hold COUNT generated
// headwords (LB_1.BS names an article "tNNNNNNN" for each; no article is written).
// usage: make-dic-book DIR [COUNT]
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "dic_words.h"

namespace {

// Binary mode keeps the CR LF pairs as given. A file that cannot be opened leaves the stream
// failed, so the result is false.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: make-dic-book DIR [COUNT]\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Data" / "CFG";
  char* end = nullptr;
  const unsigned long long count = argc == 3 ? std::strtoull(argv[2], &end, 10) : 1000000;
  // Without COUNT, end stays null, so argc is tested before *end is read. "abc" fails the first
  // test, "12x" the second.
  if (argc == 3 && (end == argv[2] || *end != '\0')) {
    std::cerr << "make-dic-book: COUNT must be a number\n";
    return 2;
  }
  std::error_code ec;
  // An existing directory is no error, and a failure shows up when the lists below cannot be
  // opened.
  std::filesystem::create_directories(dir, ec);
  std::string words;
  std::string names;
  for (const std::string& headword : spravka::bench::GenerateHeadwords(count)) {
    words += headword;
    words += "\r\n";
  }
  // Numbers from 0 without padding, one name per line: t0, t1, up to t999999 by default.
  for (unsigned long long i = 0; i < count; ++i) {
    names += 't' + std::to_string(i) + "\r\n";
  }
  if (!WriteFile(dir / "lb.bs", words) || !WriteFile(dir / "LB_1.bs", names)) {
    std::cerr << "make-dic-book: cannot write under " << dir.string() << '\n';
    return 1;
  }
  return 0;
}
