/*
 * Builds throw-away book directories for the tests and removes them again. Each object owns one
 * directory through root_, and an empty root_ means it owns none. Text goes through Cp1251 on its
 * way to Write, and Find looks paths up through BookDir.
 */
#include "support/temp_book.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <stdexcept>

#include "core/book/book_dir.h"
#include "core/book/codepage.h"

namespace spravka::test {
namespace fs = std::filesystem;

std::string Cp1251(std::string_view utf8) {
  auto converted = Utf8ToCp1251(utf8);
  if (!converted) throw std::invalid_argument("not representable in 1251");
  return *converted;
}

TempBook::TempBook() {
  static std::atomic<int> counter{0};
  root_ = fs::temp_directory_path() / ("spravka-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A later process can get the same pid, so a directory left behind by a killed run is cleared
  // first.
  fs::remove_all(root_);
  fs::create_directories(root_);
}

TempBook TempBook::CopyOfSample() {
  TempBook book;
  fs::copy(SPRAVKA_SAMPLE_BOOK, book.root_, fs::copy_options::recursive);
  // The copy takes the sample's permissions with it, and files from a read-only sample would
  // refuse a test's changes.
  for (const auto& entry : fs::recursive_directory_iterator(book.root_)) {
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  }
  return book;
}

// A moved-from path may hold anything; clearing it keeps the source's destructor from deleting the
// directory.
TempBook::TempBook(TempBook&& other) noexcept : root_(std::move(other.root_)) { other.root_.clear(); }

TempBook::~TempBook() {
  if (root_.empty()) return;
  std::error_code ec;
  // Rights are added before the iterator steps into a directory, so one that a test locked can
  // still be emptied. File errors go into ec, since a destructor must not throw.
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(root_, ec);
}

void TempBook::Write(std::string_view relativePath, std::string_view bytes) const {
  const fs::path path = root_ / fs::path(std::string(relativePath));
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempBook::WriteText(std::string_view relativePath, std::string_view utf8) const {
  Write(relativePath, Cp1251(utf8));
}

void TempBook::Remove(std::string_view relativePath) const {
  fs::remove_all(root_ / fs::path(std::string(relativePath)));
}

fs::path TempBook::Find(std::string_view bookPath) const {
  const auto found = BookDir(root_).Resolve(bookPath);
  if (!found) throw std::runtime_error("no such file in the test book: " + std::string(bookPath));
  return *found;
}

}  // namespace spravka::test
