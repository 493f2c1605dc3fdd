/*
 * Maps book paths, whose letter case may differ from the disk's, to files under one root folder.
 * Resolve walks a path component by component and asks FindEntry for each name as the disk spells
 * it; LeadsInside is consulted at the end, and only if a symbolic link was met on the way. Both
 * helpers fill mutable caches inside const methods without a lock, so threads sharing one BookDir
 * need their own locking. DisplayPath only rewrites text and never touches the disk.
 */
#include "app/book_dir.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "app/codepage.h"

namespace spravka {
namespace fs = std::filesystem;

namespace {

// Empty components are dropped, so "\\data//Cfg\\" gives "data" and "Cfg". The loop runs one step
// past the end so that the last component is closed by the same branch as the others.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\' || path[i] == '/') {
      if (i > start) parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

BookDir::BookDir(fs::path root) : root_(std::move(root)) {}

std::optional<std::string> BookDir::FindEntry(const fs::path& dir, const std::string& component1251,
                                              bool& isLink) const {
  const std::string utf8 = Cp1251ToUtf8(component1251);
  std::error_code ec;
  // symlink_status does not follow the link, so the link itself is seen here and reported through
  // isLink.
  const fs::file_status status = fs::symlink_status(dir / utf8, ec);
  if (fs::exists(status)) {
    isLink = fs::is_symlink(status);
    return utf8;
  }

  // A directory is listed once, at the first name that has no exact match; later misses in it are
  // answered from memory.
  auto [it, inserted] = listings_.try_emplace(dir.string());
  if (inserted) {
    for (fs::directory_iterator entry(dir, ec), end; !ec && entry != end; entry.increment(ec)) {
      const std::string name = entry->path().filename().string();
      // emplace keeps the first entry: of two names that fold alike, the one the iterator yields
      // first wins.
      if (auto name1251 = Utf8ToCp1251(name)) it->second.emplace(FoldCase(*name1251), name);
    }
  }
  const auto found = it->second.find(FoldCase(component1251));
  if (found == it->second.end()) return std::nullopt;
  isLink = fs::is_symlink(fs::symlink_status(dir / found->second, ec));
  return found->second;
}

bool BookDir::LeadsInside(const fs::path& path) const {
  std::error_code ec;
  // Kept only on success, so a root that cannot be resolved now is tried again at the next call.
  if (!canonicalRoot_) {
    fs::path root = fs::canonical(root_, ec);
    if (ec) return false;
    canonicalRoot_ = std::move(root);
  }
  const fs::path real = fs::canonical(path, ec);
  if (ec) return false;
  auto p = real.begin();
  // Comparing whole components, not characters, keeps "/srv/book2" from passing as inside
  // "/srv/book".
  for (auto r = canonicalRoot_->begin(); r != canonicalRoot_->end(); ++r, ++p) {
    if (p == real.end() || *p != *r) return false;
  }
  return true;
}

std::optional<fs::path> BookDir::Resolve(std::string_view bookPath) const {
  fs::path current = root_;
  std::size_t depth = 0;
  bool throughLink = false;
  std::error_code ec;
  for (const std::string& component : SplitComponents(bookPath)) {
    // No file name holds a zero byte; the system would cut the path there.
    if (component.find('\0') != std::string::npos) return std::nullopt;
    if (component == ".") continue;
    if (component == "..") {
      // depth counts the components below the root: "a/../../b" goes 1, 0 and is refused at the
      // second "..".
      if (depth == 0) return std::nullopt;
      current = current.parent_path();
      --depth;
      continue;
    }
    if (!fs::is_directory(current, ec)) return std::nullopt;
    bool isLink = false;
    const auto name = FindEntry(current, component, isLink);
    if (!name) return std::nullopt;
    current /= *name;
    throughLink = throughLink || isLink;
    ++depth;
  }
  if (!fs::exists(current, ec)) return std::nullopt;
  // The links are followed only here, on the finished path, so a link that stays within the book
  // is accepted.
  if (throughLink && !LeadsInside(current)) return std::nullopt;
  return current;
}

std::string BookDir::DisplayPath(std::string_view bookPath) const {
  std::string path = Cp1251ToUtf8(bookPath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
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
  dir = sep == std::string_view::npos ? exePath.substr(0, 2) : exePath.substr(0, sep);
  // Done after the cut: a quoted "/opt/app/viewer" has already lost its closing quote with the
  // file name, which leaves /opt/app.
  if (!dir.empty() && dir.front() == '"') dir.remove_prefix(1);
  return std::string(dir);
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  // The size only saves reallocations. If it is zero or unknown, the chunk loop below reads
  // everything; if the file shrank, gcount trims the surplus.
  const auto size = fs::file_size(path, ec);
  if (!ec && size > 0) {
    data.resize(static_cast<std::size_t>(size));
    in.read(data.data(), static_cast<std::streamsize>(size));
    data.resize(static_cast<std::size_t>(in.gcount()));
  }
  // A file that grew since it was measured is read to its end.
  char chunk[1 << 12];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.append(chunk, static_cast<std::size_t>(in.gcount()));
  // Only bad() means a failed read; eofbit and failbit are set by every normal end of the loop
  // above.
  if (in.bad()) return std::nullopt;
  return data;
}

}  // namespace spravka
