#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace spravka {

// A regular file mapped read-only, for a scan of a large list that needs no
// copy of it. Open fails (and the caller reads the file instead) for
// anything but a regular file of at most maxBytes, and where the system
// cannot map files.
class MappedFile final {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool Open(const std::filesystem::path& path, std::size_t maxBytes);
  std::string_view view() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace spravka
