/*
 * Turns book paths into paths on disk and reads the files they name, within a size limit per kind.
 * Resolve walks a path by components, FindEntry matches them against the disk, and LeadsInside
 * checks the result when a link was crossed. Read and Probe hand the resolved path to
 * ReadWholeFile and ProbeFile, which on Unix share OpenRegular. Const methods fill the folder
 * listings and the canonical root without a lock, so threads sharing one BookDir must take turns.
 */
#include "core/book/book_dir.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "core/book/codepage.h"

namespace spravka {
namespace fs = std::filesystem;

namespace {

void Tell(ReadProblem* why, ReadProblem problem) {
  if (why) *why = problem;
}

std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The end of the path counts as a separator, which closes the last component. Empty components
  // vanish: "\data\\Cfg\" gives "data" and "Cfg".
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\' || path[i] == '/') {
      if (i > start) parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The entries of a folder, by their folded 1251 names. Read with the
// system's own calls where there are some: the standard iterator cannot
// report running out of memory and ends the process instead.
std::map<std::string, std::string> ListFolder(const fs::path& dir) {
  std::map<std::string, std::string> listing;
  auto add = [&listing](const std::string& name) {
    // A name with no 1251 form is left out, as a 1251 book path cannot spell it. Of two names that
    // fold alike, emplace keeps the one listed first.
    if (auto name1251 = Utf8ToCp1251(name)) listing.emplace(FoldCase(*name1251), name);
  };
#if defined(__unix__) || defined(__APPLE__)
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return listing;
  // Closes the folder on leaving the function, also when adding a name throws for lack of memory.
  struct Closer {
    DIR* folder;
    ~Closer() { ::closedir(folder); }
  } closer{folder};
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") add(std::string(name));
  }
#else
  std::error_code ec;
  for (fs::directory_iterator entry(dir, ec), end; !ec && entry != end; entry.increment(ec)) {
    add(entry->path().filename().string());
  }
#endif
  return listing;
}

}  // namespace

BookDir::BookDir(fs::path root) : root_(std::move(root)) {}

std::optional<std::string> BookDir::FindEntry(const fs::path& dir, const std::string& component1251,
                                              bool& isLink) const {
  const std::string utf8 = Cp1251ToUtf8(component1251);
  std::error_code ec;
  // Looks at the entry itself, not at a link's target, so that isLink can be told. A link whose
  // target is gone is found here too; Resolve's later checks then report it as Missing.
  const fs::file_status status = fs::symlink_status(dir / utf8, ec);
  if (fs::exists(status)) {
    isLink = fs::is_symlink(status);
    return utf8;
  }

  // Kept only once whole, so that a listing cut short by a failure is read again.
  auto it = listings_.find(dir.string());
  if (it == listings_.end()) it = listings_.emplace(dir.string(), ListFolder(dir)).first;
  // The keys are folded, so the wanted name is folded the same way. What is returned is the name
  // on disk: "cross.cd" finds "Cross.cd".
  const auto found = it->second.find(FoldCase(component1251));
  if (found == it->second.end()) return std::nullopt;
  isLink = fs::is_symlink(fs::symlink_status(dir / found->second, ec));
  return found->second;
}

bool BookDir::LeadsInside(const fs::path& path) const {
  std::error_code ec;
  // Worked out on first need and kept. A failure is not kept, so the next call tries again.
  if (!canonicalRoot_) {
    fs::path root = fs::canonical(root_, ec);
    if (ec) return false;
    canonicalRoot_ = std::move(root);
  }
  const fs::path real = fs::canonical(path, ec);
  if (ec) return false;
  auto p = real.begin();
  // Compares whole components, not characters: with the root /srv/book, the path /srv/book2/a is
  // outside. A path that runs out before the root does is outside as well.
  for (auto r = canonicalRoot_->begin(); r != canonicalRoot_->end(); ++r, ++p) {
    if (p == real.end() || *p != *r) return false;
  }
  return true;
}

std::optional<fs::path> BookDir::Resolve(std::string_view bookPath, ReadProblem* why) const {
  // Set in advance, so that the plain early returns below report Missing.
  Tell(why, ReadProblem::Missing);
  fs::path current = root_;
  std::size_t depth = 0;
  bool throughLink = false;
  std::error_code ec;
  for (const std::string& component : SplitComponents(bookPath)) {
    // No file name holds a zero byte; the system would cut the path there.
    if (component.find('\0') != std::string::npos) return std::nullopt;
    if (component == ".") continue;
    if (component == "..") {
      // depth counts the components entered below the root. "a\..\b" takes it through 1, 0, 1,
      // while "a\..\..\b" is refused at the second "..".
      if (depth == 0) {
        Tell(why, ReadProblem::Outside);
        return std::nullopt;
      }
      current = current.parent_path();
      --depth;
      continue;
    }
    // Follows links, so a linked folder can be entered. A file in the middle of a path ends the
    // walk as Missing.
    if (!fs::is_directory(current, ec)) return std::nullopt;
    bool isLink = false;
    const auto name = FindEntry(current, component, isLink);
    if (!name) return std::nullopt;
    current /= *name;
    throughLink = throughLink || isLink;
    ++depth;
  }
  if (!fs::exists(current, ec)) return std::nullopt;
  // Without a link, the depth check alone keeps the path below the root, so the canonical paths
  // are worked out just for walks that met one. The flag stays set even when ".." steps back out
  // of the link.
  if (throughLink && !LeadsInside(current)) {
    Tell(why, ReadProblem::Outside);
    return std::nullopt;
  }
  Tell(why, ReadProblem::None);
  return current;
}

std::string BookDir::DisplayPath(std::string_view bookPath) const {
  std::string path = Cp1251ToUtf8(bookPath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // Trailing separators are dropped before joining: "/srv/book/" and "\data\x" read
  // "/srv/book/data/x".
  std::string root = root_.string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  if (!path.empty() && path.front() != '/') root.push_back('/');
  // The root folder "/" already ends in the separator.
  if (!path.empty() && path.front() == '/' && root.ends_with('/')) root.pop_back();
  return root + path;
}

std::string AppDirFromExecutablePath(std::string_view exePath) {
  std::string_view dir = exePath;
  // The last character is not looked at: a path ending in a separator keeps it.
  const auto sep = exePath.empty() ? std::string_view::npos : exePath.substr(0, exePath.size() - 1).find_last_of("\\/");
  // In "/opt/bin/viewer" the last separator is at 8, which leaves "/opt/bin".
  dir = sep == std::string_view::npos ? exePath.substr(0, 2) : exePath.substr(0, sep);
  if (!dir.empty() && dir.front() == '"') dir.remove_prefix(1);
  return std::string(dir);
}

std::uintmax_t ReadLimit(BookFileKind kind) {
  constexpr std::uintmax_t MB = std::uintmax_t{1} << 20;
  // Each well above what a real book holds, each low enough that a file of
  // that size and what is built from it fit in memory.
  switch (kind) {
    case BookFileKind::Config:
    case BookFileKind::Skin:
      return 1 * MB;
    case BookFileKind::Article:
      return 16 * MB;
    case BookFileKind::Page:
      return kPageLimitBytes;
    case BookFileKind::Picture:
      return 8 * MB;
    case BookFileKind::List:
      return 128 * MB;
    case BookFileKind::Contents:
      return 256 * MB;
  }
  return 0;
}

std::string ReadProblemText(ReadProblem problem, BookFileKind kind) {
  switch (problem) {
    case ReadProblem::None:
      return "readable";
    case ReadProblem::Missing:
      return "missing";
    case ReadProblem::Outside:
      return "outside the book";
    case ReadProblem::NotRegular:
      return "not a regular file";
    case ReadProblem::Unreadable:
      return "unreadable";
    case ReadProblem::TooLarge:
      // The limits are whole multiples of 1 << 20, so the shift loses nothing: 16777216 >> 20 is
      // 16.
      return "larger than " + std::to_string(ReadLimit(kind) >> 20) + " MB";
  }
  return {};
}

std::optional<std::string> BookDir::Read(std::string_view bookPath, BookFileKind kind, ReadProblem* why) const {
  const auto path = Resolve(bookPath, why);
  if (!path) return std::nullopt;
  return ReadWholeFile(*path, kind, why);
}

ReadProblem BookDir::Probe(std::string_view bookPath, BookFileKind kind) const {
  ReadProblem why = ReadProblem::None;
  const auto path = Resolve(bookPath, &why);
  return path ? ProbeFile(*path, kind) : why;
}

namespace {

#if defined(__unix__) || defined(__APPLE__)
// Why open() failed, from the entry itself.
ReadProblem OpenFailure(const fs::path& path, int error) {
  // The error comes in as a value because this stat may overwrite errno. A directory or device is
  // named as such, whatever open() reported.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return ReadProblem::NotRegular;
  return error == ENOENT || error == ENOTDIR ? ReadProblem::Missing : ReadProblem::Unreadable;
}

// An open descriptor of a regular file within the limit, or -1 with the reason.
int OpenRegular(const fs::path& path, BookFileKind kind, ReadProblem& problem, std::uintmax_t& size) {
  // Some devices act on being opened: what is no regular file is not opened at all.
  struct stat before {};
  // A failing stat decides nothing here: open() is still tried, and its own error gives the
  // reason.
  if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    problem = ReadProblem::NotRegular;
    return -1;
  }
  // O_NONBLOCK and the check on the descriptor: should the entry change
  // in between, a pipe still does not hold the open until a writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    problem = OpenFailure(path, errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    problem = ReadProblem::Unreadable;
  } else if (!S_ISREG(info.st_mode)) {
    problem = ReadProblem::NotRegular;
  } else if (static_cast<std::uintmax_t>(info.st_size) > ReadLimit(kind)) {
    problem = ReadProblem::TooLarge;
  } else {
    size = static_cast<std::uintmax_t>(info.st_size);
    problem = ReadProblem::None;
    // The descriptor passes to the caller, who must close it. The other branches fall through to
    // the close below.
    return fd;
  }
  ::close(fd);
  return -1;
}
#endif

}  // namespace

#if defined(__unix__) || defined(__APPLE__)
std::optional<std::string> ReadWholeFile(const fs::path& path, BookFileKind kind, ReadProblem* why) {
  ReadProblem problem = ReadProblem::None;
  std::uintmax_t size = 0;
  const int fd = OpenRegular(path, kind, problem, size);
  if (fd < 0) {
    Tell(why, problem);
    return std::nullopt;
  }
  const std::uintmax_t limit = ReadLimit(kind);
  std::string data;
  try {
    // One byte past the limit tells a file that grew since it was measured.
    data.resize(static_cast<std::size_t>(std::min(limit, size) + 1));
    std::size_t used = 0;
    for (;;) {
      // A 5-byte file gets a 6-byte buffer: one read brings 5 bytes, the next brings 0 and ends
      // the loop. If the file has grown and fills the 6, the buffer becomes 6 * 2 + 4096 = 4108
      // bytes. It stops growing at limit + 1, and filling that proves the file too large.
      if (used == data.size()) {
        if (used > limit) break;
        data.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(limit + 1, used * 2 + 4096)));
      }
      const ssize_t got = ::read(fd, data.data() + used, data.size() - used);
      // A read interrupted by a signal is repeated from the same position.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) problem = ReadProblem::Unreadable;
      if (got <= 0) break;
      used += static_cast<std::size_t>(got);
    }
    if (problem == ReadProblem::None && used > limit) problem = ReadProblem::TooLarge;
    data.resize(used);
  } catch (const std::bad_alloc&) {
    // Too little memory for the file counts as too large. Catching it here also lets the
    // descriptor be closed below.
    problem = ReadProblem::TooLarge;
  }
  ::close(fd);
  Tell(why, problem);
  if (problem != ReadProblem::None) return std::nullopt;
  return data;
}

ReadProblem ProbeFile(const fs::path& path, BookFileKind kind) {
  ReadProblem problem = ReadProblem::None;
  std::uintmax_t size = 0;
  const int fd = OpenRegular(path, kind, problem, size);
  if (fd >= 0) ::close(fd);
  return problem;
}
#else
ReadProblem ProbeFile(const fs::path& path, BookFileKind kind) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return ReadProblem::Missing;
  if (!fs::is_regular_file(status)) return ReadProblem::NotRegular;
  const auto size = fs::file_size(path, ec);
  if (ec) return ReadProblem::Unreadable;
  if (size > ReadLimit(kind)) return ReadProblem::TooLarge;
  std::ifstream in(path, std::ios::binary);
  return in ? ReadProblem::None : ReadProblem::Unreadable;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, BookFileKind kind, ReadProblem* why) {
  ReadProblem problem = ProbeFile(path, kind);
  std::string data;
  if (problem == ReadProblem::None) {
    std::ifstream in(path, std::ios::binary);
    char chunk[1 << 12];
    const std::uintmax_t limit = ReadLimit(kind);
    // A short last chunk makes read() fail with gcount() above 0, and must still be appended. A
    // file of 5000 bytes comes as 4096 and then 904; the next read brings nothing and ends the
    // loop.
    while ((in.read(chunk, sizeof chunk) || in.gcount() > 0) && problem == ReadProblem::None) {
      data.append(chunk, static_cast<std::size_t>(in.gcount()));
      if (data.size() > limit) problem = ReadProblem::TooLarge;
    }
    if (in.bad()) problem = ReadProblem::Unreadable;
  }
  Tell(why, problem);
  if (problem != ReadProblem::None) return std::nullopt;
  return data;
}
#endif

std::optional<std::string> ReadWholeFile(const fs::path& path) { return ReadWholeFile(path, BookFileKind::Page); }

}  // namespace spravka
