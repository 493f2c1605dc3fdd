#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace spravka {

// The book's directory on disk and the one resolver every file open goes
// through. A book path is 1251 text with '\' or '/' separators; each component
// is matched exactly, else case-insensitively (Latin and Cyrillic) among the
// directory's entries. ".." may not climb above the book directory, and a
// symbolic link that leads out of it resolves to nothing.
// BookDir("/srv/book").Resolve("\\data\\Cfg\\cross.cd") -> "/srv/book/Data/CFG/Cross.cd"
class BookDir final {
 public:
  explicit BookDir(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The existing file or directory the book path names, or nothing.
  std::optional<std::filesystem::path> Resolve(std::string_view bookPath) const;

  // How a book path reads in messages: the book directory followed by the
  // path with '/' separators, in UTF-8.
  std::string DisplayPath(std::string_view bookPath) const;

 private:
  std::optional<std::string> FindEntry(const std::filesystem::path& dir, const std::string& component1251,
                                       bool& isLink) const;
  bool LeadsInside(const std::filesystem::path& path) const;

  std::filesystem::path root_;
  // Folded 1251 entry name -> name on disk, per directory; the book never
  // changes while it is read.
  mutable std::map<std::string, std::map<std::string, std::string>> listings_;
  mutable std::optional<std::filesystem::path> canonicalRoot_;
};

// The directory of an executable path: everything before its last separator
// ('\' or '/'), without one leading double quote.
std::string AppDirFromExecutablePath(std::string_view exePath);

// Reads a whole regular file; nothing when it is missing, a directory or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace spravka
