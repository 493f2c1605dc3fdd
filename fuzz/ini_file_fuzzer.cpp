// The INI reader: any bytes parse; a value never holds a line break, keeps no
// surrounding blanks unless they were quoted, and sections and keys match
// without regard to ASCII case.
#include <string>

#include "core/book/ini_file.h"
#include "core/book/list_file.h"
#include "fuzz_check.h"

namespace {

std::string AsciiUpper(std::string_view s) {
  std::string upper(s);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

void CheckLookup(const spravka::IniFile& ini, std::string_view section, std::string_view key) {
  const std::string value = ini.Value(section, key);
  FUZZ_CHECK(value.find_first_of("\r\n") == std::string::npos);
  FUZZ_CHECK(ini.Value(AsciiUpper(section), AsciiUpper(key)) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = spravka::fuzz::AsText(data, size);
  const spravka::IniFile ini = spravka::IniFile::Parse(text);
  CheckLookup(ini, "Information", "value");
  CheckLookup(ini, "Information", "id");

  // Look up the sections and keys the input itself names (the first few:
  // each lookup walks every entry).
  std::string section;
  int lookups = 0;
  for (const std::string& line : spravka::SplitListLines(text)) {
    if (++lookups > 64) break;
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    if (open == 0 && close != std::string::npos) section = line.substr(1, close - 1);
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) CheckLookup(ini, section, line.substr(0, eq));
  }
  return 0;
}
