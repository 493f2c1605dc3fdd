// The fast paths of the counting against a plain reading of the steps: cut,
// the readable text, collapse, fold, count (with the whole-word start of text
// mended).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/book/codepage.h"
#include "core/search/count_in_page.h"
#include "core/search/search_run.h"
#include "search/readable_text_model.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

std::string ReferenceStrip(const std::string& text) { return model::ReadableText(text); }

std::int32_t Reference(const std::string& text, const std::string& query, CountOptions options) {
  return model::Count(text, query, options.wholeWord, options.matchCase);
}

std::string RandomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength) {
  std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
  for (char& c : text) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
  return text;
}

// Each test of the counting runs with the wide scan (where the processor
// has it) and with the portable one.
class CountReferenceScans : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { AllowWideScan(GetParam()); }
  void TearDown() override { AllowWideScan(true); }
};

TEST_P(CountReferenceScans, FastPathsCountAsTheSteps) {
  // Letters of both cases (Ё and a Latin pair among them), delimiters, markup, a zero byte.
  const std::string alphabet = test::Cp1251("аАбБёЁxX  ,-.\r\n«»<>&#;p\u00A0") + std::string(1, '\0');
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

// Long texts over every byte value, so that the vector steps of the strip
// and of the count see blocks, block edges and both cases of every letter.
TEST_P(CountReferenceScans, ScanOfEveryByteCountsAsTheSteps) {
  std::string letters = test::Cp1251("аАбБёЁяЯxXzZіІїЇґҐўЎ");
  std::string alphabet = letters + letters + test::Cp1251(" ,.-<>");
  for (int b = 0; b < 256; ++b) alphabet.push_back(static_cast<char>(b));
  std::mt19937 random(4242);
  for (int round = 0; round < 4000; ++round) {
    const std::string text = RandomText(random, alphabet, round % 10 == 0 ? 700 : 90);
    // Queries mostly cut from the text, so that they occur.
    std::string query;
    if (round % 4 != 0 && text.size() > 2) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
      query = text.substr(at, std::uniform_int_distribution<std::size_t>(1, 5)(random));
    } else {
      query = RandomText(random, letters + " ", 3);
    }
    query = query.substr(0, query.find('\0'));
    for (const CountOptions options :
         {CountOptions{false, false}, CountOptions{true, false}, CountOptions{false, true}, CountOptions{true, true}}) {
      std::string buffer = text;
      const std::int32_t got = CountInText(buffer.data(), buffer.size(), PreparedQuery(query, options));
      ASSERT_EQ(got, Reference(text, query, options))
          << "round " << round << " query '" << Cp1251ToUtf8(query) << "' word " << options.wholeWord << " case "
          << options.matchCase;
    }
  }
}

// Pages as books have them: words, tags, entities, now and then a stray "<"
// or ">", a tag left open, a zero byte; kilobytes long, so that the wide
// steps see whole blocks of every kind (no mark, tags, odd marks, the cut).
std::string RandomPage(std::mt19937& random, std::size_t maxLength) {
  const std::vector<std::string> usual = {test::Cp1251("яблоня"),
                                          test::Cp1251("Яблоня"),
                                          test::Cp1251("ЁЖИК"),
                                          "Malus",
                                          "malus",
                                          " ",
                                          " ",
                                          ", ",
                                          ".\r\n",
                                          "<b>",
                                          "</b>",
                                          "<a href=\"p000012.htm\">",
                                          "</a>",
                                          "<p>",
                                          "</P>",
                                          "<br/>",
                                          "</td><td>",
                                          test::Cp1251("<script>x<b>яблоня</b></script>"),
                                          test::Cp1251("<style>яблоня"),
                                          "</style>",
                                          "<title>Malus</title>",
                                          test::Cp1251("<!-- яблоня -->"),
                                          "&laquo;",
                                          "&nbsp;",
                                          "&#1103;",
                                          "&#x44F;",
                                          "&#151;",
                                          "&alpha;",
                                          "&foo;",
                                          "&amp;",
                                          "\xA0",
                                          std::string(70, 'x'),
                                          "<" + std::string(90, 'y') + ">"};
  const std::vector<std::string> stray = {"<", ">", "<<", ">>", "< b >", "&", "&#", "</scr", "<script", "&#0;"};
  std::uniform_int_distribution<int> odds(0, 999);
  const std::size_t length = std::uniform_int_distribution<std::size_t>(0, maxLength)(random);
  std::string page;
  while (page.size() < length) {
    const int roll = odds(random);
    if (roll == 0) {
      page.push_back('\0');
    } else if (roll < 30) {
      page += stray[static_cast<std::size_t>(roll) % stray.size()];
    } else {
      page += usual[static_cast<std::size_t>(roll) % usual.size()];
    }
  }
  return page;
}

// A "<" at every place of a few blocks, closed a little later, at a block
// edge, or never (then it stays, to the end or to a zero byte).
TEST_P(CountReferenceScans, StripOfAMarkAtEveryPlace) {
  std::string base;
  while (base.size() < 300) base += test::Cp1251("слово, ");  // room for every close below
  for (std::size_t open = 0; open < 200; ++open) {
    for (std::size_t close = open; close < open + 72; ++close) {
      std::string page = base;
      if (open >= 4) page.replace(open - 4, 3, "<i>");  // a closed tag in the same block
      page[open] = '<';
      if (close > open) page[close] = '>';
      if (close == open + 71) page[close] = '\0';  // open up to the cut
      std::string buffer = page;
      buffer.resize(StripPageText(buffer.data(), buffer.size()));
      ASSERT_EQ(buffer, ReferenceStrip(page)) << "open " << open << " close " << close << " wide " << WideScanInUse();
      std::string spoiled = page;
      std::string out(page.size(), '?');
      out.resize(StripPageTextInto(spoiled.data(), spoiled.size(), out.data()));
      ASSERT_EQ(out, buffer) << "into another buffer, open " << open << " close " << close;
    }
  }
}

// A reference or a tag at every place, with the page cut by a zero byte a
// little after it: its name read in one look or byte by byte near the cut.
// The text is spelt out here, not taken from the model, which decodes
// references with the same code.
TEST_P(CountReferenceScans, StripOfAReferenceAtEveryPlace) {
  struct Mark {
    std::string written;
    std::string shown;  // 1251
  };
  const Mark marks[] = {
      {"&laquo;", "\xAB"}, {"&nbsp;", "\xA0"}, {"&thetasym;", " "},         {"&thetasymx;", "&thetasymx;"},
      {"&foo;", "&foo;"},  {"&amp", "&amp"},   {"&#1082;", "\xEA"},         {"&#x43A;", "\xEA"},
      {"</p>", " "},       {"<B>", ""},        {"<a href=\"p1.htm\">", ""}, {"</TD>", " "}};
  std::string base;
  while (base.size() < 300) base += test::Cp1251("слово, ");
  for (const Mark& mark : marks) {
    for (std::size_t open = 0; open < 120; ++open) {
      for (std::size_t cut = open + 1; cut < open + mark.written.size() + 20; ++cut) {
        std::string page = base;
        page.replace(open, mark.written.size(), mark.written);
        page[cut] = '\0';
        const std::size_t after = open + mark.written.size();
        // Cut inside the mark: it stays as written, a "<" that no ">" follows.
        const std::string expected =
            cut < after ? page.substr(0, cut) : page.substr(0, open) + mark.shown + page.substr(after, cut - after);
        std::string buffer = page;
        buffer.resize(StripPageText(buffer.data(), buffer.size()));
        ASSERT_EQ(buffer, expected) << mark.written << " at " << open << " cut " << cut;
        std::string out(page.size(), '?');
        out.resize(StripPageTextInto(page.data(), page.size(), out.data()));
        ASSERT_EQ(out, expected) << "into another buffer, " << mark.written << " at " << open << " cut " << cut;
      }
    }
  }
}

TEST_P(CountReferenceScans, PagesStripAndCountAsTheSteps) {
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; ++round) {
    const std::string page = RandomPage(random, round % 10 == 0 ? 20000 : 2000);
    const std::string stripped = ReferenceStrip(page);
    std::string buffer = page;
    buffer.resize(StripPageText(buffer.data(), buffer.size()));
    ASSERT_EQ(buffer, stripped) << "round " << round << " wide " << WideScanInUse();
    // Queries cut from the stripped text (so they occur, across tags too), or made up.
    std::string query = test::Cp1251("ябл");
    if (round % 5 != 0 && stripped.size() > 2) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, stripped.size() - 1)(random);
      query = stripped.substr(at, std::uniform_int_distribution<std::size_t>(1, 8)(random));
    }
    for (const CountOptions options :
         {CountOptions{false, false}, CountOptions{true, false}, CountOptions{false, true}, CountOptions{true, true}}) {
      buffer = page;
      ASSERT_EQ(CountInText(buffer.data(), buffer.size(), PreparedQuery(query, options)),
                Reference(page, query, options))
          << "round " << round << " query '" << Cp1251ToUtf8(query) << "' word " << options.wholeWord << " case "
          << options.matchCase << " wide " << WideScanInUse();
    }
  }
}

// A whole search over a book whose topics share page files (named the same,
// or in other letter case), with folders and missing pages among them: every
// topic gets the count of its file, searched alone, whatever the threads and
// whatever the cache holds from earlier searches.
TEST_P(CountReferenceScans, SearchOfSharedPagesCountsAsTheSteps) {
  const std::string alphabet = test::Cp1251("аАбБёЁxX  ,-.\r\n«»<>&#;p\u00A0");
  const std::string queryAlphabet = test::Cp1251("аАбБёЁxX ");
  std::mt19937 random(99);
  for (int book = 0; book < 6; ++book) {
    test::TempBook t;
    std::map<std::string, std::string> pages;  // name on disk -> bytes
    for (int i = 0; i < 25; ++i) {
      const std::string name = "p" + std::to_string(i) + ".htm";
      pages[name] = i % 2 == 0 ? RandomPage(random, 3000) : RandomText(random, alphabet, i % 5 == 0 ? 3000 : 300);
      t.Write("Data/Information/" + name, pages[name]);
    }
    std::vector<std::string> files;
    std::vector<std::optional<std::string>> contents;  // what each topic's file holds
    for (int topic = 0; topic < 120; ++topic) {
      const int pick = std::uniform_int_distribution<int>(0, 29)(random);
      if (pick < 25) {
        std::string name = "p" + std::to_string(pick) + ".htm";
        contents.push_back(pages[name]);
        if (topic % 7 == 0) name = "P" + std::to_string(pick) + ".HTM";  // through the resolver
        files.push_back(name);
      } else {
        files.push_back(pick == 25 ? std::string() : "missing" + std::to_string(pick) + ".htm");
        contents.push_back(std::nullopt);
      }
    }
    const BookDir dir(t.root());
    PageTextCache cache(book % 2 == 0 ? PageTextCache::kDefaultBudget : 2000);
    for (int search = 0; search < 6; ++search) {
      const std::string query = RandomText(random, queryAlphabet, 3);
      const CountOptions options{search % 2 == 1, search % 4 >= 2};
      const PreparedQuery prepared(query, options);
      for (const unsigned threads : {1u, 4u}) {
        for (PageTextCache* use : {&cache, static_cast<PageTextCache*>(nullptr)}) {
          SearchRun run(dir, files, prepared, use, threads);
          for (std::int32_t topic = 0; topic < run.topicCount(); ++topic) {
            const auto& page = contents[static_cast<std::size_t>(topic)];
            ASSERT_EQ(run.CountOf(topic), page ? Reference(*page, query, options) : 0)
                << "book " << book << " search " << search << " topic " << topic << " threads " << threads;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WideAndPortable, CountReferenceScans, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Portable"; });

}  // namespace
}  // namespace spravka
