/*
 * Picks the book's root directory by trying candidates in a fixed order. Only the directory tree
 * is probed, and nothing is loaded here.
 */
#include "core/book/book_location.h"

#include <system_error>

#include "core/book/book_dir.h"
#include "core/book/data_paths.h"

namespace spravka {
namespace {

std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // When the system cannot make the path absolute, it is used as given instead of throwing.
  return ec ? path : absolute.lexically_normal();
}

bool HasDataFolder(const BookDir& book) {
  const auto data = book.Resolve("\\Data");
  std::error_code ec;
  return data && std::filesystem::is_directory(*data, ec);
}

}  // namespace

std::filesystem::path ChooseBookDir(const std::string& argument, const std::string& executableDir) {
  if (!argument.empty()) return Absolute(std::filesystem::path(argument));
  const BookDir beside{Absolute(std::filesystem::path(executableDir))};
  if (HasDataFolder(beside)) return beside.root();
  const std::filesystem::path installed = beside.root() / ".." / "share" / "spravka" / "book";
  // Unlike the folder beside the program, the installed book counts only when its config file
  // resolves. "/opt/bin/../share/spravka/book" comes back as "/opt/share/spravka/book".
  if (BookDir(installed).Resolve(DataPaths::Config)) return installed.lexically_normal();
  return beside.root();
}

}  // namespace spravka
