/*
 * Parses INI text into a flat list of section, key and value entries in file order, which Value
 * scans from the front. Keys before any section header belong to the empty section name.
 */
#include "core/book/ini_file.h"

#include "core/book/list_file.h"

namespace spravka {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Lowers only A-Z; other bytes, Cyrillic letters among them, must match exactly.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  std::string section;
  for (const std::string& raw : SplitListLines(text)) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      // A header without ']' takes the rest of the line as its name.
      section = std::string(Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
      continue;
    }
    // The first '=' splits the line, so a value may contain more of them.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view value = Trim(line.substr(eq + 1));
    // The size check keeps a lone quote from counting as both ends of a pair. Blanks inside the
    // quotes survive, as the value is not trimmed again.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    ini.entries_.push_back({section, std::string(Trim(line.substr(0, eq))), std::string(value)});
  }
  return ini;
}

std::string IniFile::Value(std::string_view section, std::string_view key) const {
  for (const Entry& e : entries_) {
    if (EqualsAsciiNoCase(e.section, section) && EqualsAsciiNoCase(e.key, key)) return e.value;
  }
  return {};
}

}  // namespace spravka
