#include "core/book/list_file.h"

namespace spravka {

std::vector<std::string> SplitListLines(std::string_view text) {
  // Counting first spares the vector its regrowths on a list of a million lines.
  std::size_t count = 0;
  ForEachListLine(text, [&count](std::string_view) { ++count; });
  std::vector<std::string> lines;
  lines.reserve(count);
  ForEachListLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace spravka
