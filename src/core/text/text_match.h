#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace spravka {

// A found stretch of a page, as document positions [start, end); empty when
// there is none. It finds the stretch again as long as the page's text stays.
struct TextBookmark {
  int start = -1;
  int end = -1;

  bool isEmpty() const { return start < 0; }
  void clear() { *this = TextBookmark(); }
  friend bool operator==(const TextBookmark&, const TextBookmark&) = default;
};

// How a page's characters compare. The view supplies both from its Unicode
// tables; the matching only applies them.
struct TextMatchRules {
  char16_t (*fold)(char16_t) = nullptr;    // letter case, used unless match case
  bool (*isWordChar)(char32_t) = nullptr;  // letters and digits of any script
};

struct TextFindOptions {
  bool backward = false;   // the last occurrence of the stretch instead of the first
  bool wholeWord = false;  // no letter or digit directly before or after the occurrence
  bool matchCase = false;
};

// Line and paragraph breaks of a page: a space of the text looked for matches
// any of them, as the reader sees a break between two words. The no-break
// space is not one of them.
bool IsTextBreak(char16_t c);

// The start of the first (backward: the last) occurrence of needle that lies
// wholly inside text[from, to); nothing for an empty needle or no occurrence.
// Whole words look at the characters just outside the occurrence, inside the
// stretch or not. Occurrences may overlap:
//   FindInText(u"ааа", u"аа", 1, 3, {}, rules) -> 1
std::optional<std::size_t> FindInText(std::u16string_view text, std::u16string_view needle, std::size_t from,
                                      std::size_t to, const TextFindOptions& options, const TextMatchRules& rules);

}  // namespace spravka
