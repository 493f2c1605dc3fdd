/*
 * Picks the book's folder by probing candidates for the config file; an explicit argument is taken
 * unprobed.
 */
#include "app/book_location.h"

#include "app/book_dir.h"
#include "app/data_paths.h"

namespace spravka {

std::filesystem::path ChooseBookDir(const std::string& argument, const std::string& executableDir) {
  if (!argument.empty()) return std::filesystem::path(argument);
  const BookDir beside{std::filesystem::path(executableDir)};
  if (beside.Resolve(DataPaths::Config)) return beside.root();
  const std::filesystem::path installed = std::filesystem::path(executableDir) / ".." / "share" / "spravka" / "book";
  if (BookDir(installed).Resolve(DataPaths::Config)) return installed.lexically_normal();
  // Reached when neither folder holds the config file, so a returned path does not prove that a
  // book is there.
  return beside.root();
}

}  // namespace spravka
