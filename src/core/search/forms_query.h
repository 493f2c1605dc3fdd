#pragma once
// A query of the word-forms mode: each of its words stands for the set of
// its forms (every form of every lexeme it is a form of), and a match is as
// many consecutive words of the text as the query has, each in its word's
// set. A word is a run of letters (Latin, Cyrillic) and digits of 1251;
// words compare folded and with ё as е.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/book/codepage.h"
#include "core/text/word_forms.h"

namespace spravka {

// For each 1251 byte, whether it belongs to a word of this mode.
const bool* FormsWordBytes();

class FormsQuery final {
 public:
  // Nothing when the query holds no word.
  //   FormsQuery::Make("кнопка", forms)->Count("кнопок нет, кнопки есть") -> 2
  static std::shared_ptr<const FormsQuery> Make(std::string_view query1251, const WordForms& forms);

  std::size_t wordCount() const { return words_.size(); }
  // How many forms the query's words stand for, all together.
  std::size_t formCount() const;

  std::int32_t Count(std::string_view text1251) const;
  // Calls found(start, end) for each match, in order: from its first word's
  // first byte to its last word's end.
  template <typename Found>
  void ForEachMatch(std::string_view text1251, Found&& found) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Word {
    std::unordered_set<std::string, Hash, std::equal_to<>> forms;
    bool firstBytes[256] = {};  // the first bytes of the forms, for a quick no
    std::size_t shortest = SIZE_MAX;
    std::size_t longest = 0;
  };
  bool Holds(const Word& word, std::string_view text, std::string& scratch) const;

  std::vector<Word> words_;
};

template <typename Found>
void FormsQuery::ForEachMatch(std::string_view text, Found&& found) const {
  const std::size_t k = words_.size();
  if (k == 0 || k > 64) return;
  struct Seen {
    std::size_t start, end;
    std::uint64_t in;  // bit j: the word is in the query's word j's set
  };
  std::vector<Seen> ring(k);
  std::size_t seen = 0;
  std::string scratch;
  const bool* isWord = FormsWordBytes();
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    while (i < n && !isWord[static_cast<unsigned char>(text[i])]) ++i;
    if (i >= n) break;
    const std::size_t start = i;
    while (i < n && isWord[static_cast<unsigned char>(text[i])]) ++i;
    const std::string_view word = text.substr(start, i - start);
    std::uint64_t in = 0;
    for (std::size_t j = 0; j < k; ++j) {
      if (Holds(words_[j], word, scratch)) in |= std::uint64_t{1} << j;
    }
    ring[seen % k] = {start, i, in};
    ++seen;
    if (in == 0 || seen < k || !(in >> (k - 1) & 1)) continue;
    bool all = true;
    for (std::size_t j = 0; j + 1 < k && all; ++j) all = (ring[(seen - k + j) % k].in >> j & 1) != 0;
    if (all) found(ring[(seen - k) % k].start, i);
  }
}

}  // namespace spravka
