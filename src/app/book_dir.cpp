#include "app/book_dir.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "app/codepage.h"

namespace spravka {
namespace fs = std::filesystem;

namespace {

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

std::optional<std::string> BookDir::FindEntry(const fs::path& dir, const std::string& component1251) const {
  const std::string utf8 = Cp1251ToUtf8(component1251);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(dir / utf8, ec))) return utf8;

  auto [it, inserted] = listings_.try_emplace(dir.string());
  if (inserted) {
    for (fs::directory_iterator entry(dir, ec), end; !ec && entry != end; entry.increment(ec)) {
      const std::string name = entry->path().filename().string();
      if (auto name1251 = Utf8ToCp1251(name)) it->second.emplace(FoldCase(*name1251), name);
    }
  }
  const auto found = it->second.find(FoldCase(component1251));
  if (found == it->second.end()) return std::nullopt;
  return found->second;
}

std::optional<fs::path> BookDir::Resolve(std::string_view bookPath) const {
  fs::path current = root_;
  std::size_t depth = 0;
  std::error_code ec;
  for (const std::string& component : SplitComponents(bookPath)) {
    if (component == ".") continue;
    if (component == "..") {
      if (depth == 0) return std::nullopt;
      current = current.parent_path();
      --depth;
      continue;
    }
    if (!fs::is_directory(current, ec)) return std::nullopt;
    const auto name = FindEntry(current, component);
    if (!name) return std::nullopt;
    current /= *name;
    ++depth;
  }
  if (!fs::exists(current, ec)) return std::nullopt;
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
  return root + path;
}

std::string AppDirFromExecutablePath(std::string_view exePath) {
  std::string_view dir = exePath;
  // The last character is not looked at: a path ending in a separator keeps it.
  const auto sep = exePath.empty() ? std::string_view::npos : exePath.substr(0, exePath.size() - 1).find_last_of("\\/");
  dir = sep == std::string_view::npos ? exePath.substr(0, 2) : exePath.substr(0, sep);
  if (!dir.empty() && dir.front() == '"') dir.remove_prefix(1);
  return std::string(dir);
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  const auto size = fs::file_size(path, ec);
  if (!ec && size > 0) {
    data.resize(static_cast<std::size_t>(size));
    in.read(data.data(), static_cast<std::streamsize>(size));
    data.resize(static_cast<std::size_t>(in.gcount()));
  }
  // A file that grew since it was measured is read to its end.
  char chunk[1 << 12];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return data;
}

}  // namespace spravka
