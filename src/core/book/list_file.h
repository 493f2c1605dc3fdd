#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spravka {

// Calls visit(line) for every entry of a list file, by the rules of
// SplitListLines, without copying the lines.
template <typename Visit>
void ForEachListLine(std::string_view text, Visit&& visit) {
  std::size_t start = 0;
  const std::size_t n = text.size();
  while (start < n) {
    std::size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    visit(text.substr(start, end - start));
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

// Lines end with CR LF, LF or CR; a break at the very end adds no entry; an
// empty line in the middle is an empty entry. Entries are not trimmed.
// "a\r\nb\n\nc\r" -> {"a", "b", "", "c"}
std::vector<std::string> SplitListLines(std::string_view text);

}  // namespace spravka
