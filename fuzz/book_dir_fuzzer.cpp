// The path resolver over a scratch book: whatever the book path or the link
// inside a page, what it resolves to exists and lies inside the book, on its
// own terms and after following symbolic links. The scratch tree holds a
// directory beside the book, links that point out of it, a loop, a dangling
// link and a name that is not UTF-8.
//
// Input: a book path; when it holds a line break, the part before is the
// page on screen and the part after a link inside it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/book/book_dir.h"
#include "core/book/codepage.h"
#include "core/page/book_link.h"
#include "fuzz_check.h"

namespace fs = std::filesystem;

namespace {

fs::path g_base;
fs::path g_root;
fs::path g_canonicalRoot;

void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

void MakeScratchBook() {
  g_base = fs::temp_directory_path() / ("spravka-fuzz-book-" + std::to_string(::getpid()));
  fs::remove_all(g_base);
  g_root = g_base / "книга";
  Touch(g_base / "outside" / "secret.txt");
  Touch(g_base / "книга-2" / "Data" / "Shared" / "config.ini");  // a sibling whose name starts like the book's
  for (const char* file : {"Data/Shared/config.ini",
                           "Data/Shared/Index.cfg",
                           "Data/CFG/Cross.cd",
                           "Data/CFG/lb.bs",
                           "Data/CFG/LB_1.bs",
                           "Data/CFG/Text.CD",
                           "Data/CFG/page.cd",
                           "Data/Information/Start.htm",
                           "Data/Information/P05.HTM",
                           "Data/Information/p01.htm",
                           "Data/Information/Словарик.htm",
                           "Data/Information/Img/Roza.PNG",
                           "Data/Information/Сад/Розы.htm",
                           "Data/Page/KR08.HTM",
                           "Data/Page/kr01.htm",
                           "Data/term/прививка.txt",
                           "Data/term/TORF.TXT",
                           "Data/Skins/myskin.mskn",
                           "Data/Information/ёлка.htm",
                           "Data/Information/ЁЛКА.HTM"}) {
    Touch(g_root / file);
  }
  const fs::path info = g_root / "Data" / "Information";
  fs::create_directory_symlink("../Shared", info / "shared-link");     // stays inside
  fs::create_directory_symlink("../../..", info / "up");               // to the directory above the book
  fs::create_directory_symlink(g_base / "outside", info / "outside");  // absolute, out of the book
  fs::create_symlink(g_base / "outside" / "secret.txt", info / "secret.htm");
  fs::create_symlink("loop.htm", info / "loop.htm");
  fs::create_symlink("nowhere.htm", info / "dangling.htm");
  Touch(info / std::string("bad\xff name.htm"));
  g_canonicalRoot = fs::canonical(g_root);
}

bool Inside(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

void CheckResolved(const spravka::BookDir& book, std::string_view bookPath) {
  const auto resolved = book.Resolve(bookPath);
  (void)book.DisplayPath(bookPath);
  if (!resolved) return;
  const std::string& native = resolved->native();
  FUZZ_CHECK(native.find('\0') == std::string::npos);
  FUZZ_CHECK(Inside(*resolved, g_root));
  const fs::path relative = resolved->lexically_relative(g_root);
  if (relative != ".") {
    for (const auto& part : relative) FUZZ_CHECK(part != ".." && part != ".");
  }
  std::error_code ec;
  FUZZ_CHECK(fs::exists(*resolved, ec));
  const fs::path real = fs::canonical(*resolved, ec);
  FUZZ_CHECK(!ec);
  FUZZ_CHECK(Inside(real, g_canonicalRoot));
  FUZZ_CHECK(book.Resolve(bookPath) == resolved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeScratchBook();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_base, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = spravka::fuzz::AsText(data, size);
  static const spravka::BookDir book(g_root);
  CheckResolved(book, text);

  const std::size_t newline = text.find('\n');
  if (newline != std::string_view::npos) {
    const std::string joined = spravka::JoinBookPath(text.substr(0, newline), text.substr(newline + 1));
    FUZZ_CHECK(!joined.empty() && joined.front() == '\\');
    CheckResolved(book, joined);
  }

  // The executable's directory is a piece of its path.
  FUZZ_CHECK(text.find(spravka::AppDirFromExecutablePath(text)) != std::string_view::npos);
  return 0;
}
