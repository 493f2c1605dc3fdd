// The searched text is the page's readable text: one table of small pages
// and queries, each counted on the command line's path (one page read and
// counted), on the viewer's path (a search through the page-text cache, asked
// twice so that the second reads the cache) and by the plain model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/book/book_dir.h"
#include "core/book/codepage.h"
#include "core/search/count_in_page.h"
#include "core/search/page_text_cache.h"
#include "core/search/search_marks.h"
#include "core/search/search_run.h"
#include "search/readable_text_model.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;

// One row of the table: a page, a query and the count that each search path must agree on. There
// is no field for case, because the test counts all rows with case ignored.
struct ReadableCase {
  const char* name;
  std::string page;   // 1251 bytes
  const char* query;  // UTF-8
  bool wholeWord;
  std::int32_t expected;
};

// Turns a UTF-8 literal into the code page's bytes, since a page is stored and counted with one
// byte to a letter. A raw UTF-8 literal would put two bytes where the page has one Cyrillic
// letter, and references such as &#1082; decode to one byte.
std::string Page(const char* utf8) { return Cp1251(utf8); }

// The wholeWord flag is chosen so that a wrong join or break changes the count. With
// <p>кот</p><p>кот</p> the tags leave spaces and whole words give 2; were they dropped, the text
// would be коткот and give 0. The opposite rows ask for коткот without whole words, which is found
// only if the tag left nothing behind. Keep that pairing when adding a row, or it may pass either
// way.
const ReadableCase kCases[] = {
    // Block tags part words; inline tags join them.
    {"paragraphs are two words", Page("<p>кот</p><p>кот</p>"), "кот", true, 2},
    {"upper-case block tag with attributes", Page("кот<P class=x>кот"), "кот", true, 2},
    {"end tag of a cell", Page("<td>кот</td>кот"), "кот", true, 2},
    {"self-closing br", Page("кот<br/>кот"), "кот", true, 2},
    {"heading and list item", Page("<h2>кот</h2><li>кот"), "кот кот", false, 1},
    {"inline tag inside a word", Page("ко<b>т</b> <span>кот</span>"), "кот", true, 2},
    {"a name is the run of letters and digits", Page("кот<p-x>кот"), "кот", true, 2},
    {"a longer name is another tag", Page("кот<pa>кот"), "коткот", false, 1},
    {"a comment has no name", Page("кот<!-- p -->кот"), "коткот", false, 1},
    {"common tags in either case", Page("кот<P>кот</P>кот<BR>кот <B>ко</B>т <I>кот</I> <A HREF=x>кот</A>"), "кот", true,
     7},
    {"table cells and list items", Page("<TR><TD>кот</TD><td>кот</td></tr><li>кот</li>"), "кот", true, 3},
    {"an anchor with a tab before its attributes", Page("ко<a\thref=x>т</a>"), "кот", true, 1},
    {"a tag that only looks like a common one", Page("кот<b\x1e>кот<p\x1e>кот"), "коткот кот", false, 1},
    {"a lone < stays text", Page("кот < кот"), "кот < кот", false, 1},
    // What the page never shows.
    {"title is not searched", Page("<title>кот</title><p>пёс"), "кот", false, 0},
    {"script is not searched", Page("a<script>if (кот) x();</script>b"), "кот", false, 0},
    {"style is not searched, any case", Page("<STYLE>кот</Style>кот"), "кот", false, 1},
    {"text after a hidden element is searched", Page("<script>x</script>кот"), "кот", true, 1},
    {"hidden element joins its neighbours", Page("ко<script>x</script>т"), "кот", true, 1},
    {"an empty element tag hides nothing", Page("<script/>кот"), "кот", false, 1},
    {"an end tag of another name does not end it", Page("<script></scripts>кот</script>кот"), "кот", false, 1},
    {"unclosed hidden element hides the rest", Page("кот<style>кот кот"), "кот", false, 1},
    // Character references.
    {"named reference", Page("&laquo;кот&raquo;"), "«кот»", true, 1},
    {"&amp; gives an ampersand", Page("a&amp;b"), "a&b", false, 1},
    {"decimal reference", Page("&#1082;от"), "кот", true, 1},
    {"hex reference", Page("&#x43A;&#X43e;т"), "кот", true, 1},
    {"reference the code page has not is a space", Page("кот&alpha;кот"), "кот", true, 2},
    {"&#0; is a space", Page("кот&#0;кот"), "кот", true, 2},
    {"the commonest references, mid-page", Page("&quot;кот&quot;&mdash;&laquo;пёс&raquo;&nbsp;x"), "\"кот\"—«пёс» x",
     true, 1},
    {"the commonest references at the end", Page("кот&mdash;&quot;"), "кот—", false, 1},
    {"a common reference's name is case-sensitive", Page("кот&NBSP;и&Nbsp;"), "кот&NBSP;и&Nbsp;", false, 1},
    {"unknown reference stays as written", Page("кот&foo;"), "кот&foo;", false, 1},
    {"a reference without ; stays", Page("кот&amp кот"), "&amp", false, 1},
    {"references inside a tag are the tag's", Page("<a title=\"&amp;\">x</a>"), "&", false, 0},
    // The no-break space.
    {"&nbsp; parts words", Page("кот&nbsp;и"), "кот", true, 1},
    {"the no-break byte parts words", Page("кот\u00A0и"), "кот и", true, 1},
    // The query's delimiters.
    {"hyphen in the query", Page("Script-Fu и Script Fu"), "Script-Fu", true, 2},
    {"periods in the query", Page("т.е. так"), "т.е.", true, 1},
    {"delimiters at the ends dropped", Page("(кот)"), " «кот» ", true, 1},
    {"query of delimiters only", Page("- . -"), " .-", false, 0},
    {"the query's references are not decoded", Page("a&amp;b"), "a&amp;b", false, 0},
};

class ReadableText : public ::testing::TestWithParam<ReadableCase> {};

// Checks the same expected number against the model, the single-page count, the marks and the
// cached search, so a failure's label tells which of them parted from the rest.
TEST_P(ReadableText, CountedAlikeOnEveryPath) {
  const ReadableCase& c = GetParam();
  const PreparedQuery query(Cp1251(c.query), CountOptions{c.wholeWord, false});
  EXPECT_EQ(model::Count(c.page, Cp1251(c.query), c.wholeWord, false), c.expected) << "model";

  // The page has to lie under Data/Information, because the search run further down is given only
  // the bare name p.htm and finds it through the book's folder.
  test::TempBook book;
  book.Write("Data/Information/p.htm", c.page);
  EXPECT_EQ(CountInPage(book.root() / "Data/Information/p.htm", query), c.expected) << "one page";

  // The marks of the page as the reader sees it (its readable text, here).
  std::u16string shown;
  // Each byte becomes one UTF-16 unit, so the shown text is as long as the model's text. Runs of
  // delimiters are not collapsed here, which leaves SearchMatchesIn to treat them as single breaks
  // itself.
  for (const char b : model::ReadableText(c.page)) shown += Cp1251ToUnicode(static_cast<unsigned char>(b));
  EXPECT_EQ(static_cast<std::int32_t>(SearchMatchesIn(shown, query).size()), c.expected) << "marks";

  const BookDir dir(book.root());
  const std::vector<std::string> files = {"p.htm"};
  // The cache is declared outside the loop so that it outlives the first run. Moved inside, both
  // passes would start with an empty cache and the second would no longer test reading from it.
  PageTextCache cache(PageTextCache::kDefaultBudget);
  for (int pass = 0; pass < 2; ++pass) {
    // A new run is made in each pass, so the cache is the only thing carried from one to the next.
    SearchRun run(dir, files, query, &cache, 1);
    EXPECT_EQ(run.CountOf(0), c.expected) << "cached search, pass " << pass;
  }
}

// The rows are named by index because GoogleTest takes only letters, digits and underscores in a
// parameter's name, and the descriptions hold spaces and tags. Row0 is the first row of the table,
// so inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, ReadableText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadableCase>& info) {
                           return "Row" + std::to_string(info.index);
                         });

// Where the marks lie in a shown text: breaks and characters the book's
// code page has not are delimiters; a mark runs from the query's first letter
// to its last.
TEST(SearchMatchesIn, StretchesOfTheShownText) {
  struct Row {
    std::u16string text;
    const char* query;
    // Whole word comes first, then match case. The row with {false, true} shows the second flag at
    // work: Script Fu marks Script-Fu but not the later script fu.
    CountOptions options;
    // Each mark is a start and an end just past the last letter, in UTF-16 units of the shown
    // text.
    std::vector<TextBookmark> marks;
  };
  // In the first row Script-Fu fills 0 to 9, the comma and space are skipped, and script fu runs
  // from 11 to 20. In т.  е., т.е. the first mark ends at 5, before the full stop after е, though
  // it spans the stop and two spaces inside. Marks may overlap: аа in ааа gives {0, 2} and {1, 3},
  // as the model's count also steps on by one character. A query made only of delimiters marks
  // nothing.
  const Row rows[] = {
      {u"Script-Fu, script fu\nSCRIPT\uFDD0FU", "script-fu", {true, false}, {{0, 9}, {11, 20}, {21, 30}}},
      {u"Script-Fu, script fu", "Script Fu", {false, true}, {{0, 9}}},
      {u"кот\u2603кот\u00A0кот", "кот", {true, false}, {{0, 3}, {4, 7}, {8, 11}}},
      {u"т.  е., т.е.", " т.е. ", {true, false}, {{0, 5}, {8, 11}}},
      {u"ааа", "аа", {false, false}, {{0, 2}, {1, 3}}},
      {u"котик", "кот", {true, false}, {}},
      {u"- -", "-", {false, false}, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SearchMatchesIn(row.text, PreparedQuery(Cp1251(row.query), row.options)), row.marks) << row.query;
  }
}

}  // namespace
}  // namespace spravka
