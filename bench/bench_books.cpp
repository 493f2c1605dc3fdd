/*
 * Keeps generated books on disk for the benchmarks and hands out references to them. GetBenchBook
 * serves books that outlive the process and rebuilds the matching list of topic files in memory.
 * ScratchNestedBook puts its books in a directory named after the process id, which
 * RemoveScratchBooks deletes. Both remember what they made in static maps without a lock, so calls
 * must not overlap.
 */
#include "bench_books.h"

#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>

namespace spravka::bench {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kScratchPrefix = "spravka-bench-";

// Scratch books of earlier runs that ended before they could remove them
// (killed, or aborted): their process is gone.
void RemoveStaleScratchBooks() {
  std::error_code ec;
  for (fs::directory_iterator entry(fs::temp_directory_path(), ec), end; !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    const std::string digits = name.substr(kScratchPrefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH means it is
    // gone; EPERM would mean a live process of another user, whose books must stay.
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry->path(), ec);
  }
}

const fs::path& ScratchDir() {
  // Runs once, on the first call, so leftovers are swept before this process writes its own books.
  // Only the path is made here; GenerateBook creates the directories.
  static const fs::path dir = [] {
    RemoveStaleScratchBooks();
    return fs::temp_directory_path() / (std::string(kScratchPrefix) + std::to_string(::getpid()));
  }();
  return dir;
}

}  // namespace

const BenchBook& GetBenchBook(std::int32_t pages, std::int32_t pageBytes) {
  static std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<BenchBook>> books;
  auto& book = books[{pages, pageBytes}];
  if (book) return *book;

  const char* base = std::getenv("SPRAVKA_BENCH_BOOKS");
  book = std::make_unique<BenchBook>();
  book->dir = fs::path(base ? base : fs::temp_directory_path().string()) /
              ("spravka-book-" + std::to_string(pages) + "x" + std::to_string(pageBytes));
  BookShape shape;
  shape.pages = pages;
  shape.pageBytes = pageBytes;
  // The marker is written after GenerateBook returns, so a book cut short by a crash lacks it and
  // is generated again.
  const fs::path done = book->dir / "generated";
  if (!fs::exists(done)) {
    GenerateBook(shape, book->dir);
    std::ofstream(done) << "1\n";
  }
  // The generator's contents: a folder line before every foldersEvery pages.
  for (std::int32_t page = 1; page <= pages; ++page) {
    if (shape.foldersEvery > 0 && (page - 1) % shape.foldersEvery == 0) book->topicFiles.emplace_back();
    std::string digits = std::to_string(page);
    book->topicFiles.push_back("p" + std::string(6 - std::min<std::size_t>(6, digits.size()), '0') + digits + ".htm");
  }
  return *book;
}

const fs::path& ScratchNestedBook(std::int32_t topics, std::int32_t pageBytes) {
  static std::map<std::pair<std::int32_t, std::int32_t>, fs::path> books;
  auto [it, made] =
      books.try_emplace({topics, pageBytes}, ScratchDir() / (std::to_string(topics) + "x" + std::to_string(pageBytes)));
  // Only a newly inserted key generates a book; later calls with the same sizes return the stored
  // path.
  if (made) GenerateBook(NestedShape(topics, pageBytes), it->second);
  return it->second;
}

void RemoveScratchBooks() {
  std::error_code ec;
  fs::remove_all(ScratchDir(), ec);
}

}  // namespace spravka::bench
