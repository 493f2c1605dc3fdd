#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace spravka {

// Why a book file was not read. Missing and Outside come from the resolver,
// the others from opening and reading what it found.
enum class ReadProblem {
  None,
  Missing,     // no such file or directory
  Outside,     // ".." above the book, or a symbolic link that leads out of it
  NotRegular,  // a directory, pipe, socket or device
  Unreadable,  // the system refused to open or read it
  TooLarge,    // larger than the limit of its kind
};

// The kinds of file the programs read, each with its own size limit.
enum class BookFileKind { Config, Contents, List, Article, Page, Picture, Skin };

// The largest page that is shown or searched: the page view and the search
// keep the same limit, so a page the reader cannot see counts nothing.
inline constexpr std::uintmax_t kPageLimitBytes = std::uintmax_t{128} << 20;

// The largest file of a kind that is read; a larger one is refused whole.
// The one table of limits is in book_dir.cpp:
//   config 1 MB, skin 1 MB, article 16 MB, page 128 MB, picture 8 MB,
//   list 128 MB, contents 256 MB.
std::uintmax_t ReadLimit(BookFileKind kind);

// How a report ends "the file is ...": "missing", "outside the book", "not a
// regular file", "unreadable", "larger than 16 MB".
std::string ReadProblemText(ReadProblem problem, BookFileKind kind);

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

  // The existing file or directory the book path names, or nothing; `why`
  // (when given) tells Missing from Outside.
  std::optional<std::filesystem::path> Resolve(std::string_view bookPath, ReadProblem* why = nullptr) const;

  // Resolves and reads a whole file of the given kind; on failure `why` says what was wrong.
  std::optional<std::string> Read(std::string_view bookPath, BookFileKind kind, ReadProblem* why = nullptr) const;

  // What reading the book path would meet, without reading it.
  ReadProblem Probe(std::string_view bookPath, BookFileKind kind) const;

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

// Reads a whole regular file of at most ReadLimit(kind) bytes. It is opened
// without blocking (a pipe never waits for a writer) and checked on the open
// descriptor, so a device or pipe is refused, never read. Nothing on failure.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, BookFileKind kind,
                                         ReadProblem* why = nullptr);
// The same for a page.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// What ReadWholeFile would meet: opens and examines the file, reads nothing.
ReadProblem ProbeFile(const std::filesystem::path& path, BookFileKind kind);

}  // namespace spravka
