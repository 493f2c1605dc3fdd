// The counting pipeline of the full-text search against a plain reading of
// its rules (the model the tests use): the readable text of the page (cut at
// the first zero byte, block tags a space, other tags dropped, script, style
// and title skipped, references decoded), each run of delimiters one space,
// the query's the same with its ends dropped, case folded unless match case,
// the occurrences counted (overlapping ones too; whole word: a space or the
// text's edge on both sides). The fast paths (counting in the stripped text,
// the test on the raw bytes, folding by vector, collapsing and folding at
// once) must give the same counts and bytes.
//
// Input: one byte of options (bit 0 whole word, bit 1 match case), the
// query, LF, then the page.
#include <algorithm>
#include <string>
#include <vector>

#include "core/book/codepage.h"
#include "core/search/count_in_page.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "search/readable_text_model.h"

namespace {

std::string PlainText(std::string_view page, bool fold) {
  const std::string text = spravka::model::Collapse(spravka::model::ReadableText(page), false);
  return fold ? spravka::FoldCase(text) : text;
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
  const std::int32_t expected = model::Count(page, query, options.wholeWord, options.matchCase);
  FUZZ_CHECK(counted == expected);
  // The test on the raw bytes never turns away a page that holds the query.
  FUZZ_CHECK(expected == 0 || StrippedTextMayHold(page, prepared));

  // The steps one by one give the text the plain reading gives.
  for (const bool fold : {false, true}) {
    std::vector<char> text(page.begin(), page.end());
    std::size_t length = StripPageText(text.data(), text.size());
    std::vector<char> twoSteps(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    if (fold) {
      length = CollapseAndFoldInPlace(text.data(), length);
      const std::size_t collapsed = CollapseDelimitersInPlace(twoSteps.data(), twoSteps.size());
      FoldCaseInPlace(twoSteps.data(), collapsed);
      FUZZ_CHECK(collapsed == length && std::equal(twoSteps.begin(), twoSteps.begin() + collapsed, text.begin()));
    } else {
      length = CollapseDelimitersInPlace(text.data(), length);
    }
    FUZZ_CHECK(std::string_view(text.data(), length) == PlainText(page, fold));
  }

  // Vector folding is the table's, byte by byte, at every alignment.
  for (std::size_t from = 0; from < std::min<std::size_t>(page.size(), 2); ++from) {
    std::string folded(page.substr(from));
    FoldCaseInPlace(folded.data(), folded.size());
    for (std::size_t i = 0; i < folded.size(); ++i) {
      FUZZ_CHECK(static_cast<unsigned char>(folded[i]) == FoldCase1251(static_cast<unsigned char>(page[from + i])));
    }
  }
  return 0;
}
