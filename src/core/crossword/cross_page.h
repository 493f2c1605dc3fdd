#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/book/book_lists.h"

namespace spravka {

// The book path of a crossword page named in page.cd.
// CrossPagePath("kr01") -> "\data\page\kr01.htm"
std::string CrossPagePath(std::string_view name);

// Where a crossword word leads: its page and the text to locate in it.
struct CrossTarget {
  std::string pagePath;  // a book path, as CrossPagePath gives it
  std::string text;      // 1251, as text.cd holds it
};

// Nothing when word w has no page: an empty line in page.cd, or no line for
// it in page.cd or text.cd (lists shorter than cross.cd), or w out of range.
std::optional<CrossTarget> CrossTargetOf(const CrossLists& lists, std::int32_t w);

}  // namespace spravka
