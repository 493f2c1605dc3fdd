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
  // The query's words as Make takes them, for a dictionary read for them alone.
  //   WordsOf("Script-Fu, 2") -> {"Script", "Fu", "2"}
  static std::vector<std::string> WordsOf(std::string_view query1251);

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
    bool firstBytes[256] = {};   // the first bytes of the forms, for a quick no
    bool secondBytes[256] = {};  // and the second ones, for a word of a common first letter
    // The first byte every form has, in its two cases; -1 when the forms
    // begin with different bytes, or with е (the page may write ё).
    int firstLower = -1;
    int firstUpper = -1;
    std::size_t shortest = SIZE_MAX;
    std::size_t longest = 0;
  };
  bool Holds(const Word& word, std::string_view text, std::string& scratch) const;
  // Whether a word whose second byte is this may be one of the forms.
  static bool SecondMayMatch(const Word& word, char second);
  // The first start of a word at or after from (a word byte after a byte
  // that is none) that may begin a match; the text's size when there is none.
  std::size_t NextStart(std::string_view text, std::size_t from) const;

  std::vector<Word> words_;
};

template <typename Found>
void FormsQuery::ForEachMatch(std::string_view text, Found&& found) const {
  const std::size_t k = words_.size();
  if (k == 0) return;
  std::string scratch;
  const bool* isWord = FormsWordBytes();
  const std::size_t n = text.size();
  // From each start of a word that may begin a match, the query's words in
  // turn; the next start is looked for after this one, so matches may overlap.
  for (std::size_t p = NextStart(text, 0); p < n; p = NextStart(text, p + 1)) {
    std::size_t q = p;
    std::size_t end = p;
    bool all = true;
    for (std::size_t j = 0; j < k && all; ++j) {
      while (j > 0 && q < n && !isWord[static_cast<unsigned char>(text[q])]) ++q;
      const std::size_t start = q;
      // Most words that begin like a form go on unlike one: a quick no from
      // the second letter, before the word's end is looked for.
      if (q + 1 < n && isWord[static_cast<unsigned char>(text[q + 1])] && !SecondMayMatch(words_[j], text[q + 1])) {
        all = false;
        break;
      }
      while (q < n && isWord[static_cast<unsigned char>(text[q])]) ++q;
      all = q > start && Holds(words_[j], text.substr(start, q - start), scratch);
      end = q;
    }
    if (all) found(p, end);
  }
}

}  // namespace spravka
