/*
 * Collects the lines ForEachListLine finds into strings that no longer depend on the text.
 */
#include "app/list_file.h"

namespace spravka {

std::vector<std::string> SplitListLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachListLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace spravka
