// The affix dictionary reader and the forms count on any files and texts:
// no crash, every word among its own forms, the dictionary read for the query
// word alone gives it the same forms and lemmas, and a text of the forms of
// one query word counts each of them.
//
// Input: the affix file and the word list as pieces (two length bytes each),
// a query word (1251) and LF, then a text (1251).
#include <algorithm>
#include <string>
#include <vector>

#include "core/search/forms_query.h"
#include "core/text/word_forms.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view aff = fuzz::TakePiece(input);
  const std::string_view dic = fuzz::TakePiece(input);
  const std::string_view word = fuzz::TakeLine(input);
  const auto forms = WordForms::FromText(aff, dic);
  if (!forms) return 0;
  const std::vector<std::string> all = forms->FormsOf(word);
  FUZZ_CHECK(std::find(all.begin(), all.end(), NormalizeWord(word)) != all.end());
  const std::vector<std::string> words{std::string(word)};
  const auto part = WordForms::FromTextFor(aff, dic, words);
  FUZZ_CHECK(part && part->FormsOf(word) == all && part->LemmasOf(word) == forms->LemmasOf(word));
  const auto query = FormsQuery::Make(word, *forms);
  if (!query) return 0;
  (void)query->Count(input);
  if (query->wordCount() == 1) {
    std::string text;
    std::size_t words = 0;
    for (const std::string& form : all) {
      // Only forms that are one word of this mode.
      bool plain = !form.empty();
      for (const char c : form) plain = plain && FormsWordBytes()[static_cast<unsigned char>(c)];
      if (!plain) continue;
      text += form + " ";
      ++words;
    }
    FUZZ_CHECK(query->Count(text) == static_cast<std::int32_t>(words));
  }
  return 0;
}
