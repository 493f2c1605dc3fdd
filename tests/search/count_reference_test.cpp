// The fast paths of the counting against a plain reading of the steps: cut,
// strip, collapse, fold, count (with the whole-word start of text mended).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/codepage.h"
#include "search/count_in_page.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

std::int32_t Reference(std::string text, std::string query, CountOptions options) {
  text = text.substr(0, text.find('\0'));
  std::string stripped;
  std::size_t pos = 0;
  for (;;) {
    const auto lt = text.find('<', pos);
    const auto gt = lt == std::string::npos ? lt : text.find('>', lt);
    if (gt == std::string::npos) break;
    stripped += text.substr(pos, lt - pos);
    pos = gt + 1;
  }
  stripped += text.substr(pos);
  const std::string delimiters(SearchDelimiters.begin(), SearchDelimiters.end());
  std::string t;
  for (std::size_t i = 0; i < stripped.size(); ++i) {
    if (delimiters.find(stripped[i]) == std::string::npos) {
      t += stripped[i];
    } else if (t.empty() || t.back() != ' ') {  // every space in t stands for a run
      t += ' ';
    }
  }
  if (!options.matchCase) {
    FoldCaseInPlace(t);
    FoldCaseInPlace(query);
  }
  const std::size_t n = query.size();
  if (n == 0) return 0;
  std::int32_t count = 0;
  for (std::size_t p = t.find(query); p != std::string::npos; p = t.find(query, p + 1)) {
    const bool before = p == 0 || t[p - 1] == ' ';
    const bool after = p + n == t.size() || t[p + n] == ' ';
    if (!options.wholeWord || (before && after)) ++count;
  }
  return count;
}

std::string RandomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength) {
  std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
  for (char& c : text) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
  return text;
}

TEST(CountReference, FastPathsCountAsTheSteps) {
  // Letters of both cases (Ё and a Latin pair among them), delimiters, markup, a zero byte.
  const std::string alphabet = test::Cp1251("аАбБёЁxX  ,-.\r\n«»<>&") + std::string(1, '\0');
  const std::string queryAlphabet = test::Cp1251("аАбБёЁxX ");
  std::mt19937 random(12345);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random, alphabet, round % 100 == 0 ? 200 : 40);
    std::string query = RandomText(random, round % 3 == 0 ? alphabet : queryAlphabet, 4);
    query = query.substr(0, query.find('\0'));
    for (const CountOptions options :
         {CountOptions{false, false}, CountOptions{true, false}, CountOptions{false, true}, CountOptions{true, true}}) {
      std::string buffer = text;
      const std::int32_t got = CountInText(buffer.data(), buffer.size(), PreparedQuery(query, options));
      ASSERT_EQ(got, Reference(text, query, options))
          << "text '" << Cp1251ToUtf8(text) << "' query '" << Cp1251ToUtf8(query) << "' word " << options.wholeWord
          << " case " << options.matchCase;
    }
  }
}

TEST(CountReference, FoldInPlaceIsTheTable) {
  std::string all;
  for (int i = 0; i < 4; ++i) {
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  }
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string text = RandomText(random, all, 100);
    std::string expected = text;
    FoldCaseInPlace(expected);
    FoldInPlace(text.data(), text.size());
    ASSERT_EQ(text, expected);
  }
}

}  // namespace
}  // namespace spravka
