#include "core/search/search_marks.h"

#include <string>

#include "core/book/codepage.h"
#include "core/search/forms_query.h"

namespace spravka {
std::vector<TextBookmark> SearchMatchesIn(std::u16string_view text, const PreparedQuery& query) {
  std::vector<TextBookmark> found;
  if (const FormsQuery* forms = query.forms()) {
    // One byte per character: the positions are the text's.
    std::string bytes(text.size(), ' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) continue;
      if (const auto byte = UnicodeToCp1251(c)) bytes[i] = static_cast<char>(*byte);
    }
    forms->ForEachMatch(bytes, [&](std::size_t start, std::size_t end) {
      found.push_back({static_cast<int>(start), static_cast<int>(end)});
    });
    return found;
  }
  const std::string_view q = query.bytes();
  if (query.needs() == PreparedQuery::Needs::Nothing || q.empty()) return found;

  // The collapsed text, and for each of its bytes the character it came from
  // (for a run of delimiters, the run's first).
  std::string bytes;
  std::vector<int> from;
  bytes.reserve(text.size());
  from.reserve(text.size());
  const unsigned char* fold = FoldCaseTable1251();
  const bool folding = !query.options().matchCase;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    unsigned char b = ' ';
    if (c != 0 && !IsTextBreak(c) && !(c >= 0xD800 && c <= 0xDFFF)) {
      if (const auto byte = UnicodeToCp1251(c)) b = *byte;
    }
    if (IsSearchDelimiter(b)) {
      if (!bytes.empty() && bytes.back() == ' ') continue;
      b = ' ';
    } else if (folding) {
      b = fold[b];
    }
    bytes.push_back(static_cast<char>(b));
    from.push_back(static_cast<int>(i));
  }

  const std::size_t n = q.size();
  const bool wholeWord = query.options().wholeWord;
  for (std::size_t p = bytes.find(q); p != std::string::npos; p = bytes.find(q, p + 1)) {
    if (wholeWord) {
      const bool starts = p == 0 || bytes[p - 1] == ' ';
      const bool ends = p + n == bytes.size() || bytes[p + n] == ' ';
      if (!starts || !ends) continue;
    }
    // The query has no delimiter at its ends: its first and last bytes are
    // one character each.
    found.push_back({from[p], from[p + n - 1] + 1});
  }
  return found;
}

}  // namespace spravka
