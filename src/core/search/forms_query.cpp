#include "core/search/forms_query.h"

#include <algorithm>
#include <array>

namespace spravka {

const bool* FormsWordBytes() {
  static const auto table = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = IsLetterOrDigit1251(static_cast<unsigned char>(b));
    return t;
  }();
  return table.data();
}

std::shared_ptr<const FormsQuery> FormsQuery::Make(std::string_view query, const WordForms& forms) {
  auto made = std::make_shared<FormsQuery>();
  std::size_t i = 0;
  while (i < query.size()) {
    while (i < query.size() && !IsLetterOrDigit1251(static_cast<unsigned char>(query[i]))) ++i;
    const std::size_t start = i;
    while (i < query.size() && IsLetterOrDigit1251(static_cast<unsigned char>(query[i]))) ++i;
    if (i == start) break;
    Word word;
    for (std::string& form : forms.FormsOf(query.substr(start, i - start))) {
      if (form.empty()) continue;
      word.firstBytes[static_cast<unsigned char>(form[0])] = true;
      word.shortest = std::min(word.shortest, form.size());
      word.longest = std::max(word.longest, form.size());
      word.forms.insert(std::move(form));
    }
    made->words_.push_back(std::move(word));
  }
  if (made->words_.empty() || made->words_.size() > 64) return nullptr;
  return made;
}

std::size_t FormsQuery::formCount() const {
  std::size_t n = 0;
  for (const Word& w : words_) n += w.forms.size();
  return n;
}

bool FormsQuery::Holds(const Word& word, std::string_view text, std::string& scratch) const {
  if (text.size() < word.shortest || text.size() > word.longest) return false;
  const unsigned char first = FoldCase1251(static_cast<unsigned char>(text[0]));
  if (!word.firstBytes[first == 0xB8 ? 0xE5 : first]) return false;
  NormalizeWordInto(text, scratch);
  return word.forms.find(std::string_view(scratch)) != word.forms.end();
}

std::int32_t FormsQuery::Count(std::string_view text) const {
  std::int64_t count = 0;
  ForEachMatch(text, [&](std::size_t, std::size_t) { ++count; });
  return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

}  // namespace spravka
