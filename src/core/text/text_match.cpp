/*
 * Tries each start position in turn, forward or backward, and compares the text with the needle
 * one UTF-16 unit at a time. Letter case and the word test come from the caller as function
 * pointers: without a fold the comparison is exact, and without a word test each occurrence passes
 * as a whole word. Only the whole-word test joins surrogate pairs into code points.
 */
#include "core/text/text_match.h"

#include <string>

namespace spravka {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

char32_t Combine(char16_t high, char16_t low) {
  // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
  return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

// The code point that ends just before position p.
char32_t CodePointBefore(std::u16string_view text, std::size_t p) {
  // Needs p > 0. An unpaired surrogate is returned as it is.
  const char16_t last = text[p - 1];
  if (IsLowSurrogate(last) && p >= 2 && IsHighSurrogate(text[p - 2])) return Combine(text[p - 2], last);
  return last;
}

// The code point that starts at position p.
char32_t CodePointAt(std::u16string_view text, std::size_t p) {
  const char16_t first = text[p];
  if (IsHighSurrogate(first) && p + 1 < text.size() && IsLowSurrogate(text[p + 1])) {
    return Combine(first, text[p + 1]);
  }
  return first;
}

bool StandsAlone(std::u16string_view text, std::size_t p, std::size_t n, const TextMatchRules& rules) {
  if (!rules.isWordChar) return true;
  if (p > 0 && rules.isWordChar(CodePointBefore(text, p))) return false;
  if (p + n < text.size() && rules.isWordChar(CodePointAt(text, p + n))) return false;
  return true;
}

}  // namespace

bool IsTextBreak(char16_t c) {
  switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
    case 0xFDD0:  // start of a frame (table, cell)
    case 0xFDD1:  // end of a frame
      return true;
    default:
      return false;
  }
}

std::optional<std::size_t> FindInText(std::u16string_view text, std::u16string_view needle, std::size_t from,
                                      std::size_t to, const TextFindOptions& options, const TextMatchRules& rules) {
  const std::size_t n = needle.size();
  if (to > text.size()) to = text.size();
  // Checked before the subtraction below, so to - n cannot wrap below zero.
  if (n == 0 || from >= to || to - from < n) return std::nullopt;

  const bool fold = !options.matchCase && rules.fold;
  std::u16string folded(needle);
  if (fold) {
    for (char16_t& c : folded) c = rules.fold(c);
  }
  auto same = [&](char16_t t, char16_t k) {
    if (fold) t = rules.fold(t);
    // This works one way only: a space in the needle matches a break, but a break in the needle
    // matches just itself.
    return t == k || (k == u' ' && IsTextBreak(t));
  };
  auto matchesAt = [&](std::size_t p) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!same(text[p + i], folded[i])) return false;
    }
    return !options.wholeWord || StandsAlone(text, p, n, rules);
  };

  const std::size_t last = to - n;
  if (options.backward) {
    // The test comes before the decrement, so p reaches from and stops there without wrapping,
    // even when from is 0.
    for (std::size_t p = last + 1; p-- > from;) {
      if (matchesAt(p)) return p;
    }
  } else {
    for (std::size_t p = from; p <= last; ++p) {
      if (matchesAt(p)) return p;
    }
  }
  return std::nullopt;
}

}  // namespace spravka
