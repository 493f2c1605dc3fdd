#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace spravka::test {

// A scratch book directory, removed when the object goes away. Paths use '/'
// and are UTF-8 on disk; contents are written as given (1251 bytes).
class TempBook final {
 public:
  TempBook();
  // A copy of the sample book to spoil in a test.
  static TempBook CopyOfSample();
  ~TempBook();
  TempBook(TempBook&& other) noexcept;
  TempBook& operator=(TempBook&&) = delete;
  TempBook(const TempBook&) = delete;

  const std::filesystem::path& root() const { return root_; }
  void Write(std::string_view relativePath, std::string_view bytes) const;
  // Writes UTF-8 text as 1251.
  void WriteText(std::string_view relativePath, std::string_view utf8) const;
  void Remove(std::string_view relativePath) const;
  // The file under the book whose path matches case-insensitively.
  std::filesystem::path Find(std::string_view bookPath) const;

 private:
  std::filesystem::path root_;
};

std::string Cp1251(std::string_view utf8);

}  // namespace spravka::test
