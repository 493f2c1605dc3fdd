#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/book/book_lists.h"
#include "core/book/codepage.h"
#include "core/book/grow_array.h"

namespace spravka {

// A crossword pattern, folded once, matched against words one at a time.
// A '+' stands for exactly one byte of any value; every other byte must equal
// the word's byte at that place once both are case-folded, and the lengths
// must be equal. Blanks are ordinary characters: the pattern is not trimmed.
class CrossPattern final {
 public:
  explicit CrossPattern(std::string_view pattern) : folded_(FoldCase(pattern)) {}

  const std::string& folded() const { return folded_; }
  // A word already folded: the pattern's bytes compare as they stand.
  bool MatchesFolded(std::string_view folded) const {
    const std::size_t n = folded_.size();
    if (folded.size() != n) return false;
    for (std::size_t j = 0; j < n; ++j) {
      if (folded_[j] != '+' && folded_[j] != folded[j]) return false;
    }
    return true;
  }

  bool Matches(std::string_view word) const {
    const std::size_t n = folded_.size();
    if (word.size() != n) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(folded_.data());
    const auto* s = reinterpret_cast<const unsigned char*>(word.data());
    const unsigned char* fold = FoldCaseTable1251();
    for (std::size_t j = 0; j < n; ++j) {
      if (p[j] != '+' && p[j] != fold[s[j]]) return false;
    }
    return true;
  }

 private:
  std::string folded_;
};

// Fills hits with the index of every word that matches the pattern, in file
// order, and returns their number. A blank pattern returns -1 and leaves hits
// as they were.
// FindCrossWords("к+т", {"кот", "крот", "КИТ", "кт"}, hits) -> 2, hits = {0, 2}
// Over entries held one by one (they may hold any byte), each folded as it is compared.
std::int32_t FindCrossWords(std::string_view pattern, const StringList& words, GrowList<std::int32_t>& hits);
// The same over the words as loaded for searching, as the viewer and spravka-cli search.
std::int32_t FindCrossWords(std::string_view pattern, const FoldedList& words, GrowList<std::int32_t>& hits);
// Appends the index of every word the pattern matches, folded as compared, in list order.
void MatchCrossWords(const FoldedList& words, const CrossPattern& pattern, GrowList<std::int32_t>& hits);
// The same straight over a list file's text as read, folded on the fly:
// hit(index, line) for every matching line, in order, lines split as
// SplitListLines splits them.
void MatchCrossWordsInText(std::string_view text, const CrossPattern& pattern,
                           const std::function<void(std::int32_t, std::string_view)>& hit);

}  // namespace spravka
