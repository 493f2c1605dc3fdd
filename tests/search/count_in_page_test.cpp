/*
 * Pins down how many times a query is found in a page. Table rows are written to a temporary file
 * and counted through CountInPage, so reading, stripping, collapsing and matching are tested
 * together. Further tests give it paths that are no page, queries that match nothing and a page
 * too big for one read. The last group calls the steps directly on a buffer, in the order the text
 * goes through them: strip markup, collapse delimiters, fold case, each step taking the length the
 * one before returned.
 */
#include <gtest/gtest.h>

#include <string>

#if defined(__unix__)
#include <sys/stat.h>
#endif

#include "core/book/codepage.h"
#include "core/search/count_in_page.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;
using test::TempBook;

struct CountCase {
  const char* name;
  // A std::string, so that a row can hold a zero byte; a const char* would end there.
  std::string page;   // 1251 bytes
  const char* query;  // UTF-8
  // True asks for a delimiter or an end of the text on both sides: "слово" inside "словом" then
  // counts 0, otherwise 1.
  bool wholeWord;
  // False folds page and query alike: "МОСКВА Москва москва" holds "москва" 3 times; true finds
  // "Москва" once.
  bool matchCase;
  std::int32_t expected;
};

// gtest finds this by argument-dependent lookup and prints the row's name instead of the bytes of
// the struct.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

// The argument ends at its first zero byte, so rows with one inside join separate Page() results
// around it.
std::string Page(const char* utf8) { return Cp1251(utf8); }

class CountInPageTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountInPageTest, CountsAsTheSearchDefines) {
  const CountCase& c = GetParam();
  TempBook book;
  book.Write("page.htm", c.page);
  // The page is in 1251 already; the query must be put into the same code page, or no Cyrillic
  // letter would match.
  const PreparedQuery query(Cp1251(c.query), CountOptions{c.wholeWord, c.matchCase});
  EXPECT_EQ(CountInPage(book.root() / "page.htm", query), c.expected) << c.name;
}

// Delimiters are collapsed in page and query alike: " т.е. " is reduced to "т е" and the page "то
// есть, т. е. так" to "то есть т е так", which holds it once. Matches may overlap: "ааа" holds
// "аа" at offsets 0 and 1, so 2. A tag ends at the first ">", even a quoted one: the row with the
// title x>y keeps y">z as text, and the quote then turns into a space, giving "y >z".
const CountCase kCases[] = {
    // Delimiters inside the query.
    {"hyphen in query matches as the page's", Page("северо-запад"), "северо-запад", false, false, 1},
    {"hyphen in query matches a space", Page("Script Fu"), "Script-Fu", true, false, 1},
    {"periods in query, ends dropped", Page("то есть, т. е. так"), " т.е. ", true, false, 1},
    {"brackets in query match the word", Page("(1)"), "(1)", true, false, 1},
    {"query of delimiters only finds nothing", Page("- . -"), " -.", false, false, 0},
    {"space matches a hyphen", Page("северо-запад"), "северо запад", false, false, 1},
    {"space matches comma and line break", Page("северо,\r\nзапад"), "северо запад", false, false, 1},
    {"guillemets and quotes collapse", Page("«слово» 'да' \"нет\""), "слово да нет", false, false, 1},
    {"two spaces in query match one", Page("а  б"), "а  б", true, false, 1},
    // Whole word.
    {"whole word between spaces", Page(" слово "), "слово", true, false, 1},
    {"whole word at the end", Page(" слово"), "слово", true, false, 1},
    {"whole word at the end of a sentence", Page("это слово."), "слово", true, false, 1},
    {"whole word inside a longer word", Page(" словом "), "слово", true, false, 0},
    {"whole word before &nbsp;", Page(" слово&nbsp;"), "слово", true, false, 1},
    {"whole word before a no-break space byte", Page(" слово\u00A0и"), "слово", true, false, 1},
    {"whole word, the text is the word", Page("слово"), "слово", true, false, 1},
    {"whole word at the start, a space after", Page("слово дом"), "слово", true, false, 1},
    {"whole word at the start, a letter after", Page("словом"), "слово", true, false, 0},
    {"whole word at the start, markup joins", Page("слово<b>м</b> слово"), "слово", true, false, 1},
    {"whole word after a leading delimiter", Page(",слово"), "слово", true, false, 1},
    {"whole word, overlapping words", Page("аа аа"), "аа", true, false, 2},
    {"whole word, a leading space is dropped", Page(" слово и слово"), " слово", true, false, 2},
    {"whole word, a trailing space is dropped", Page("слово и слово "), "слово ", true, false, 2},
    // Substring.
    {"overlapping substrings", Page("ааа"), "аа", false, false, 2},
    {"one letter counts every occurrence", Page("мама мыла"), "м", false, false, 3},
    {"substring inside a word", Page("словом"), "слово", false, false, 1},
    // Case.
    {"case folded", Page("МОСКВА Москва москва"), "москва", false, false, 3},
    {"query folded too", Page("МОСКВА Москва москва"), "МОСКВА", false, false, 3},
    {"match case", Page("МОСКВА Москва москва"), "Москва", false, true, 1},
    {"Ё folds to ё", Page("ЁЖ Ёж ёж"), "ёж", false, false, 3},
    {"Ё kept with match case", Page("ЁЖ Ёж ёж"), "ёж", false, true, 1},
    {"Latin folds", Page("ABC Abc abc"), "aBc", false, false, 3},
    {"Latin with match case", Page("ABC Abc abc"), "aBc", false, true, 0},
    {"ё and е differ", Page("ёж"), "еж", false, false, 0},
    // Markup.
    {"br parts words", Page("a<br>b"), "ab", false, false, 0},
    {"inline tags inside a word", Page("сло<b>во</b>"), "слово", true, false, 1},
    {"paragraphs stay apart", Page("<p>кот</p><p>кот</p>"), "кот", true, false, 2},
    {"unclosed < stays text", Page("a < b"), "a < b", false, false, 1},
    {"> in a quoted value ends the tag", Page("<a title=\"x>y\">z</a>"), "y >z", false, false, 1},
    {"character references decoded", Page("a&nbsp;b"), "&nbsp;", false, false, 0},
    {"no markup, no text", Page("<html><body></body></html>"), "html", false, false, 0},
    // Pages that hold the query only once stripped, or only in their markup.
    {"a tag right after the first letter", Page("я<b>блоко</b> и я<i></i><u>блоко"), "яблоко", false, false, 2},
    {"a tag inside a phrase's word", Page("сад и о<i>г</i>ород"), "сад и огород", false, false, 1},
    {"only in an attribute", Page("<a title=\"яблоко\">сад</a>"), "яблоко", false, false, 0},
    {"a phrase's longest word only in an attribute", Page("<b class=огород>сад и</b>"), "сад и огород", false, false,
     0},
    {"after an unclosed <, every byte stays", Page("x <ябл<око"), "ябл<око", false, false, 1},
    {"an unclosed < right after the first letter", Page("я<блоко"), "я<", false, false, 1},
    {"a tag that a zero byte cuts stays open", Page("яб<в") + std::string(1, '\0') + Page(">x"), "яб<в", false, false,
     1},
    // The zero byte.
    {"text ends at a zero byte", Page("слово") + std::string(1, '\0') + Page("слово"), "слово", false, false, 1},
    {"zero byte inside a tag", Page("<b") + std::string(1, '\0') + Page(">слово"), "b", false, false, 1},
    {"empty page", "", "слово", false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, CountInPageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                           // Test names may hold only letters, digits and underscores, which the
                           // rows' names break, so the index is used: the first row is Row0.
                           return "Row" + std::to_string(info.index);
                         });

TEST(CountInPage, MissingFileAndDirectoryCountZero) {
  TempBook book;
  book.Write("dir/inside.htm", Page("слово"));
  const PreparedQuery query(Cp1251("слово"), {});
  EXPECT_EQ(CountInPage(book.root() / "missing.htm", query), 0);
  EXPECT_EQ(CountInPage(book.root() / "dir", query), 0);
  // The same query finds the word in the file inside, so the zeros above come from the paths.
  EXPECT_EQ(CountInPage(book.root() / "dir/inside.htm", query), 1);
}

#if defined(__unix__)
// A pipe where a page should be: opening it for reading would wait for a writer.
TEST(CountInPage, APipeIsNoPage) {
  TempBook book;
  // Asserted, because without the pipe the path would be a missing file and count 0 anyway.
  ASSERT_EQ(::mkfifo((book.root() / "pipe.htm").c_str(), 0644), 0);
  EXPECT_EQ(CountInPage(book.root() / "pipe.htm", PreparedQuery(Cp1251("слово"), {})), 0);
  // A count of 0 would also fit a page without the word; false from ReadFile shows that the file
  // itself was refused.
  PageBuffer buffer;
  EXPECT_FALSE(buffer.ReadFile(book.root() / "pipe.htm"));
  EXPECT_FALSE(buffer.ReadFile("/dev/null"));  // a device neither
}
#endif

TEST(CountInPage, UnmatchableAndEmptyQueriesCountZero) {
  TempBook book;
  // The page has text, so the zero counts below come from the queries. The length 7 in the next
  // check takes the six UTF-8 bytes of "сло" and the zero byte after them.
  book.Write("page.htm", Page("слово"));
  // A zero byte ends the text: it is no delimiter of a query.
  EXPECT_FALSE(PreparedQuery(std::string("сло\0во", 7), {}).matchable());
  EXPECT_EQ(CountInPage(book.root() / "page.htm", PreparedQuery::Unmatchable()), 0);
  // An empty string could be said to occur at every position; the count is 0 instead.
  EXPECT_EQ(CountInPage(book.root() / "page.htm", PreparedQuery("", {})), 0);
}

TEST(CountInPage, LargePageIsReadWhole) {
  TempBook book;
  std::string page;
  for (int i = 0; i < 50000; ++i) page += Page("<p>слово</p>\r\n");  // about 700 KB, past the first read
  book.Write("big.htm", page);
  // The exact count would show a word lost or counted twice where two reads meet. A paragraph is
  // 14 bytes in 1251, so 50000 of them make 700000.
  EXPECT_EQ(CountInPage(book.root() / "big.htm", PreparedQuery(Cp1251("слово"), {true, false})), 50000);
}

// The text after each of two steps: stripped is also what the second step gets, and collapsed is
// the result of both.
struct StepCase {
  const char* input;
  const char* stripped;
  const char* collapsed;
};

TEST(SearchPipeline, EachStepInPlace) {
  const StepCase cases[] = {
      {"a<br>b", "a b", "a b"},
      {"a<b>b</b>", "ab", "ab"},
      {"<p>x</p>, y", " x , y", " x y"},
      {"a < b", "a < b", "a < b"},
      {"a <b> c < d", "a  c < d", "a c < d"},
      {"--x--", "--x--", " x "},
      {"\r\n\t", "\r\n\t", " "},
      {"", "", ""},
      {"<>", "", ""},
      {"x<", "x<", "x<"},
      {"a&amp;b&lt;", "a&b<", "a&b<"},
  };
  for (const StepCase& c : cases) {
    std::string text = c.input;
    // The step writes over its input and returns the new length; resize drops the stale bytes
    // behind it. The second row goes from 9 bytes to 2.
    text.resize(StripPageText(text.data(), text.size()));
    EXPECT_EQ(text, c.stripped) << c.input;
    // Runs of delimiters become one space here: "--x--" gives " x ". The "&" and "<" decoded from
    // references stay, as they are no delimiters.
    text.resize(CollapseDelimitersInPlace(text.data(), text.size()));
    EXPECT_EQ(text, c.collapsed) << c.input;
  }
}

// An empty page may come without storage at all.
TEST(SearchPipeline, EmptyTextWithoutStorage) {
  // data() of a std::string is never null, so the tests above cannot reach this case; the null is
  // passed by hand.
  EXPECT_EQ(CutAtZeroByte(nullptr, 0), 0u);
  EXPECT_EQ(StripPageText(nullptr, 0), 0u);
  EXPECT_EQ(CountInText(nullptr, 0, PreparedQuery("a", {})), 0);
}

TEST(SearchPipeline, CollapseAndFoldEqualsTheStepsInTurn) {
  std::string all;
  // Starts at 1, since a zero byte ends a text. The counter is an int, as an unsigned char never
  // reaches 256.
  for (int b = 1; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
    // Twice in a row: a doubled delimiter must shrink to one space, a doubled letter must stay
    // two.
    all.push_back(static_cast<char>(b));
  }
  std::string fused = all;
  fused.resize(CollapseAndFoldInPlace(fused.data(), fused.size()));
  std::string steps = all;
  steps.resize(CollapseDelimitersInPlace(steps.data(), steps.size()));
  // char may be signed; the cast keeps bytes from 128 up, the Cyrillic letters among them, from
  // turning negative.
  for (char& c : steps) c = static_cast<char>(FoldCase1251(static_cast<unsigned char>(c)));
  EXPECT_EQ(fused, steps);
}

}  // namespace
}  // namespace spravka
