#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spravka {

// A read-only INI file: sections and keys compare without regard to ASCII
// case, values are trimmed of blanks and one pair of surrounding quotes, the
// first occurrence of a key wins, lines starting with ';' or '#' are comments.
// "[Information]\r\nvalue = Книга\r\n" -> Value("information", "VALUE") == "Книга"
class IniFile final {
 public:
  static IniFile Parse(std::string_view text);

  // Empty when the section or key is absent.
  std::string Value(std::string_view section, std::string_view key) const;

 private:
  struct Entry {
    std::string section;
    std::string key;
    std::string value;
  };
  std::vector<Entry> entries_;
};

}  // namespace spravka
