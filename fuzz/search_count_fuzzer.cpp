// The counting pipeline of the full-text search against a plain reading of
// its rule: cut at the first zero byte, drop every "<...>" that closes,
// collapse each run of delimiters to one space, fold the case unless match
// case, count the occurrences (overlapping ones too; whole word: a space or
// the text's edge on both sides). The fast paths (counting in the stripped
// text, folding by vector, collapsing and folding at once) must give the
// same counts and bytes.
//
// Input: one byte of options (bit 0 whole word, bit 1 match case), the
// query, LF, then the page.
#include <algorithm>
#include <string>
#include <vector>

#include "core/book/codepage.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "core/search/count_in_page.h"

namespace {

bool IsDelimiter(char c) {
  const auto& d = spravka::SearchDelimiters;
  return std::find(d.begin(), d.end(), static_cast<unsigned char>(c)) != d.end();
}

std::string PlainText(std::string_view page, bool fold) {
  page = page.substr(0, page.find('\0'));
  std::string stripped;
  std::size_t r = 0;
  for (;;) {
    const std::size_t lt = page.find('<', r);
    const std::size_t gt = lt == std::string_view::npos ? lt : page.find('>', lt + 1);
    if (gt == std::string_view::npos) break;
    stripped += page.substr(r, lt - r);
    r = gt + 1;
  }
  stripped += page.substr(r);
  std::string text;
  for (const char c : stripped) {
    if (!IsDelimiter(c)) text += c;
    else if (text.empty() || text.back() != ' ') text += ' ';  // a space in it is a delimiter's
  }
  return fold ? spravka::FoldCase(text) : text;
}

std::int32_t PlainCount(std::string_view page, std::string_view query, bool wholeWord, bool matchCase) {
  const std::string text = PlainText(page, !matchCase);
  const std::string q = matchCase ? std::string(query) : spravka::FoldCase(query);
  if (q.empty()) return 0;
  std::int32_t count = 0;
  for (std::size_t p = text.find(q); p != std::string::npos; p = text.find(q, p + 1)) {
    const bool starts = p == 0 || text[p - 1] == ' ';
    const bool ends = p + q.size() == text.size() || text[p + q.size()] == ' ';
    if (!wholeWord || (starts && ends)) ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  std::string_view input = fuzz::AsText(data, size);
  const unsigned char flags = fuzz::TakeByte(input);
  const std::string_view query = fuzz::TakeLine(input);
  const std::string_view page = input;
  CountOptions options;
  options.wholeWord = (flags & 1) != 0;
  options.matchCase = (flags & 2) != 0;

  const PreparedQuery prepared(query, options);
  std::vector<char> buffer(page.begin(), page.end());
  const std::int32_t counted = CountInText(buffer.data(), buffer.size(), prepared);
  FUZZ_CHECK(counted == PlainCount(page, query, options.wholeWord, options.matchCase));

  // The steps one by one give the text the plain reading gives.
  for (const bool fold : {false, true}) {
    std::vector<char> text(page.begin(), page.end());
    std::size_t length = StripPageText(text.data(), text.size());
    std::vector<char> twoSteps(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    if (fold) {
      length = CollapseAndFoldInPlace(text.data(), length);
      const std::size_t collapsed = CollapseDelimitersInPlace(twoSteps.data(), twoSteps.size());
      FoldInPlace(twoSteps.data(), collapsed);
      FUZZ_CHECK(collapsed == length && std::equal(twoSteps.begin(), twoSteps.begin() + collapsed, text.begin()));
    } else {
      length = CollapseDelimitersInPlace(text.data(), length);
    }
    FUZZ_CHECK(std::string_view(text.data(), length) == PlainText(page, fold));
  }

  // Vector folding is the table's, at every alignment.
  std::string folded(page);
  FoldInPlace(folded.data(), folded.size());
  FUZZ_CHECK(folded == FoldCase(page));
  if (page.size() > 1) {
    std::string shifted(page.substr(1));
    FoldInPlace(shifted.data(), shifted.size());
    FUZZ_CHECK(shifted == FoldCase(page.substr(1)));
  }
  return 0;
}
