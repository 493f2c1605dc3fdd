/*
 * Turns a crossword word's index into the page to open and the text to find there, reading both
 * from parallel lists.
 */
#include "core/crossword/cross_page.h"

#include "core/book/data_paths.h"

namespace spravka {

std::string CrossPagePath(std::string_view name) {
  std::string path(DataPaths::CrossPageDir);
  path += name;
  path += ".htm";
  return path;
}

std::optional<CrossTarget> CrossTargetOf(const CrossLists& lists, std::int32_t w) {
  if (w < 0) return std::nullopt;
  const auto k = static_cast<std::size_t>(w);
  // The bounds tests come first, so neither list is read past its end.
  if (k >= lists.CrossPages.size() || k >= lists.CrossTexts.size() || lists.CrossPages[k].empty()) {
    return std::nullopt;
  }
  return CrossTarget{CrossPagePath(lists.CrossPages[k]), std::string(lists.CrossTexts[k])};
}

}  // namespace spravka
