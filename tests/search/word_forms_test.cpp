// The word-forms mode: the dictionary's paradigms, and the count over texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/book/book_dir.h"
#include "core/book/codepage.h"
#include "core/search/count_in_page.h"
#include "core/search/forms_query.h"
#include "core/search/page_text_cache.h"
#include "core/search/search_marks.h"
#include "core/search/search_run.h"
#include "core/text/word_forms.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;

// A dictionary of three lexemes in the format of the system's.
constexpr std::string_view kAff =
    "SET UTF-8\n"
    "TRY оеа\n"
    "SFX K Y 4\n"
    "SFX K   й    я    й\n"
    "SFX K   й    ями  й\n"
    "SFX K   й    ем   й\n"
    "SFX K   й    ев   [^о]й\n"
    "SFX I Y 2\n"
    "SFX I   ка   ок   [^ьй]ка\n"
    "SFX I   а    и    ка\n";
constexpr std::string_view kDic = "3\nслой/K\nкнопка/I\nёлка/I\n";

// Sorted UTF-8, for readable failures.
std::vector<std::string> Utf8(std::vector<std::string> words) {
  // The order FormsOf gives is not part of the check, so both sides are sorted; sorting comes
  // after the conversion, as Words sorts UTF-8 too.
  for (std::string& w : words) w = Cp1251ToUtf8(w);
  std::sort(words.begin(), words.end());
  return words;
}

std::vector<std::string> Words(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* w : utf8) out.push_back(w);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(WordForms, ParadigmsFromTheAffixRules) {
  const auto forms = WordForms::FromText(kAff, kDic);
  ASSERT_TRUE(forms);
  EXPECT_EQ(forms->entryCount(), 3u);
  const auto layer = Words({"слой", "слоя", "слоями", "слоем"});  // no "слоев": the rule's condition fails
  const auto button = Words({"кнопка", "кнопок", "кнопки"});
  const auto tree = Words({"елка", "елок", "елки"});
  struct Row {
    const char* word;
    std::vector<std::string> forms;
  };
  // A form in any case leads to the whole paradigm. A word that is neither an entry nor made by a
  // rule comes back alone, with е for ё.
  const Row rows[] = {
      {"слой", layer},
      {"СЛОЯМИ", layer},
      {"Слоем", layer},
      {"кнопок", button},
      {"кнопки", button},
      {"ёлки", tree},
      {"Елок", tree},
      {"ЁЛКА", tree},
      {"слон", Words({"слон"})},
      {"слоёв", Words({"слоев"})},  // not a form the rules make
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Utf8(forms->FormsOf(Cp1251(row.word))), row.forms) << row.word;
  }
  EXPECT_EQ(Utf8(forms->LemmasOf(Cp1251("кнопок"))), Words({"кнопка"}));
  // For an unknown word LemmasOf is empty, while FormsOf gives the word itself, so a search for it
  // still finds it.
  EXPECT_TRUE(forms->LemmasOf(Cp1251("слон")).empty());
}

TEST(WordForms, UnusableDictionaries) {
  EXPECT_FALSE(WordForms::FromText("", ""));
  EXPECT_FALSE(WordForms::FromText(kAff, "0\n"));
  EXPECT_FALSE(WordForms::Load("/nonexistent/ru.aff", "/nonexistent/ru.dic"));
  // Broken rules are left out; the words stay.
  const auto forms = WordForms::FromText("SFX K Y 2\nSFX K й я [й\nSFX K\n", "1\nслой/K\n");
  // The first rule has an unclosed bracket and the second has no parts, so neither makes a form.
  ASSERT_TRUE(forms);
  EXPECT_EQ(Utf8(forms->FormsOf(Cp1251("слой"))), Words({"слой"}));
}

// A dictionary read for some words alone gives each of them the forms and
// lemmas the whole one gives: rules, homonyms, ё, capitals, a fleeting vowel
// (окон, сосен: entries of their own without flags), unknown words.
TEST(WordForms, ReadForTheQueryWordsAloneGivesWhatTheWholeGives) {
  const std::string aff = std::string(kAff) +
                          "SFX O Y 2\n"
                          "SFX O   о    а    о\n"
                          "SFX O   о    ом   о\n"
                          "SFX A Y 2\n"
                          "SFX A   а    ы    а\n"
                          "SFX A   а    ой   а\n";
  // substr(2) drops the line with the old number of entries, and each use below puts a new one in
  // front. слой stands here a second time with the flag I, whose rules need an ending in ка, so
  // that entry adds no forms.
  const std::string dic = std::string(kDic.substr(2)) + "окно/O\nокон\nсосна/A\nсосен\nсосну\nСосна\nслой/I\n";
  const auto whole = WordForms::FromText(aff, "9\n" + dic);
  ASSERT_TRUE(whole);
  const std::vector<std::vector<const char*>> queries = {{"слой"},
                                                         {"СЛОЯМИ"},
                                                         {"кнопок"},
                                                         {"ёлки"},
                                                         {"Елок"},
                                                         {"окно"},
                                                         {"окон"},
                                                         {"Окон"},
                                                         {"окнами"},
                                                         {"сосен"},
                                                         {"сосну"},
                                                         {"сосной"},
                                                         {"слон"},
                                                         {"слоёв"},
                                                         {"2"},
                                                         {"abc"},
                                                         {"окна", "кнопок"},
                                                         {"ёлка", "сосны"},
                                                         {"окон", "окно", "слой"}};
  // Each query is read as its own dictionary: it must be smaller than the whole one, or nothing
  // was saved, and yet give the same answers for its words. An unknown word such as "abc" still
  // gives a dictionary, not a failure.
  for (const auto& query : queries) {
    std::vector<std::string> words;
    for (const char* w : query) words.push_back(Cp1251(w));
    const auto part = WordForms::FromTextFor(aff, "9\n" + dic, words);
    ASSERT_TRUE(part) << query[0];
    EXPECT_LT(part->entryCount(), whole->entryCount()) << query[0];
    for (const std::string& w : words) {
      EXPECT_EQ(Utf8(part->FormsOf(w)), Utf8(whole->FormsOf(w))) << Cp1251ToUtf8(w);
      EXPECT_EQ(Utf8(part->LemmasOf(w)), Utf8(whole->LemmasOf(w))) << Cp1251ToUtf8(w);
    }
  }
  // The fleeting vowel links the entries both ways, read whole or not.
  const auto part = WordForms::FromTextFor(aff, "9\n" + dic, std::vector<std::string>{Cp1251("окон")});
  // окон is an entry of its own without flags, and no O rule makes it from окно. The two are still
  // joined, so its lemmas are both words and its forms are окно, окна, окном and окон.
  EXPECT_EQ(Utf8(part->LemmasOf(Cp1251("окон"))), Words({"окно", "окон"}));
  EXPECT_EQ(Utf8(part->FormsOf(Cp1251("окон"))), Words({"окно", "окна", "окном", "окон"}));
  EXPECT_FALSE(WordForms::FromTextFor(aff, "0\n", std::vector<std::string>{Cp1251("окно")}));
}

struct CountRow {
  const char* name;
  const char* text;
  const char* query;
  std::int32_t count;
};

TEST(FormsQuery, CountsEveryFormAsAWholeWord) {
  const auto forms = WordForms::FromText(kAff, kDic);
  ASSERT_TRUE(forms);
  // Each row with a count is counted three ways further down. Phrases may share a word: "слой слоя
  // слоем" holds two for "слой слой", words 1 and 2 and words 2 and 3. In "кнопка и слой" the word
  // between breaks the phrase. A digit joined to a word makes it another word, so "2слой" is not
  // counted.
  const CountRow rows[] = {
      {"every form, any case", "Слой, слоя; СЛОЯМИ и слоем", "слой", 4},
      {"a form finds its lemma", "слой и кнопка", "слоями", 1},
      {"whole words only", "слойка прослой слой2", "слой", 0},
      {"ё and е", "ёлка, елка, ЁЛОК, елки", "ёлки", 4},
      {"unknown word matches itself only", "слон Слоны СЛОН", "слон", 2},
      {"unknown word with ё", "мёд и мед", "МЕД", 2},
      {"two words in a row", "кнопки слоя, кнопка и слой, кнопок слоями", "кнопка слой", 2},
      {"a phrase over punctuation and markup's spaces", "кнопок — слоем", "кнопки слоя", 1},
      {"overlapping phrases", "слой слоя слоем", "слой слой", 2},
      {"digits are word letters", "слой 2слой", "слой", 1},
      {"a query of no word", "слой", " - ", -1},
  };
  for (const CountRow& row : rows) {
    const auto query = FormsQuery::Make(Cp1251(row.query), *forms);
    if (row.count < 0) {
      EXPECT_FALSE(query) << row.name;
      // A PreparedQuery made without a FormsQuery must still be usable and count 0, here over no
      // text.
      EXPECT_EQ(CountInText(nullptr, 0, PreparedQuery(query)), 0);
      continue;
    }
    ASSERT_TRUE(query) << row.name;
    EXPECT_EQ(query->Count(Cp1251(row.text)), row.count) << row.name;
    // The same through the page pipeline and as the viewer marks it.
    std::string page = "<p>" + Cp1251(row.text) + "</p>";
    EXPECT_EQ(CountInText(page.data(), page.size(), PreparedQuery(query)), row.count) << row.name;
    std::u16string shown;
    // One CP1251 byte gives one UTF-16 unit. The cast matters where char is signed: a Russian
    // letter's byte would otherwise be a negative number.
    for (const char b : Cp1251(row.text)) shown += Cp1251ToUnicode(static_cast<unsigned char>(b));
    EXPECT_EQ(static_cast<std::int32_t>(SearchMatchesIn(shown, PreparedQuery(query)).size()), row.count) << row.name;
  }
}

TEST(FormsQuery, MarksRunFromTheFirstWordToTheLast) {
  const auto forms = WordForms::FromText(kAff, kDic);
  ASSERT_TRUE(forms);
  const PreparedQuery query(FormsQuery::Make(Cp1251("кнопка слой"), *forms));
  // Start and end, the end one past the last letter, in UTF-16 units. "кнопок слоем" is 6 + 1 + 5
  // = 12 long; the comma and space bring the next start to 14, and 6 + 3 + 4 more end it at 27.
  const std::vector<TextBookmark> expected = {{0, 12}, {14, 27}};
  EXPECT_EQ(SearchMatchesIn(u"кнопок слоем, кнопки — слоя", query), expected);
}

// A forms search of a book, its pages read, then kept, then from what was
// kept: the counts of each page's readable text, whatever the threads.
TEST(FormsQuery, SearchesOfABookCountAsTheReadableText) {
  const auto forms = WordForms::FromText(kAff, kDic);
  ASSERT_TRUE(forms);
  test::TempBook book;
  const std::vector<std::string> pages = {
      Cp1251("<p>Слой</p><p>слоя</p>"), Cp1251("<title>слой</title>сло<b>ем</b> и &#1089;лоями"), Cp1251("кнопок нет"),
      Cp1251("<script>слой</script>"), Cp1251("слои&nbsp;слой")};
  std::vector<std::string> files;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    files.push_back("p" + std::to_string(i) + ".htm");
    book.Write("Data/Information/" + files.back(), pages[i]);
  }
  // Page 0 has two forms. In page 1 the title is left out, the bold tag does not split слоем, and
  // the character reference gives the с of слоями. Page 3 has its word inside a script. In page 4
  // слои is not a form under these rules, and the non-breaking space separates it from слой.
  const std::vector<std::int32_t> expected = {2, 2, 0, 0, 1};
  const PreparedQuery query(FormsQuery::Make(Cp1251("слоями"), *forms));
  const BookDir dir(book.root());
  for (const unsigned threads : {1u, 3u}) {
    PageTextCache cache;
    // The first run fills the cache, the second reads from it, the third goes without. The cast
    // gives the list one element type, which a bare nullptr would prevent.
    for (PageTextCache* use : {&cache, &cache, static_cast<PageTextCache*>(nullptr)}) {
      SearchRun run(dir, files, query, use, threads);
      std::vector<std::int32_t> counts;
      for (std::int32_t i = 0; i < run.topicCount(); ++i) counts.push_back(run.CountOf(i));
      EXPECT_EQ(counts, expected) << threads;
    }
  }
}

// The default dictionary is read once for everyone who holds it, and afresh
// when it is another one or nobody holds it any more.
TEST(WordForms, TheDefaultDictionaryIsSharedWhileHeld) {
  // The two dictionaries differ in their number of entries, 3 and 1, which tells below which one
  // was loaded. The variable holds the path without its ending; .aff and .dic are added to it.
  test::TempBook one;
  one.Write("ru.aff", std::string(kAff));
  one.Write("ru.dic", std::string(kDic));
  test::TempBook other;
  other.Write("ru.aff", std::string(kAff));
  other.Write("ru.dic", "1\nслой/K\n");
  ::setenv("SPRAVKA_FORMS_DICTIONARY", (one.root() / "ru").c_str(), 1);
  auto first = WordForms::LoadDefault();
  ASSERT_TRUE(first);
  // The pointers are compared, so this asks for the very same object, not an equal one.
  EXPECT_EQ(WordForms::LoadDefault(), first);
  ::setenv("SPRAVKA_FORMS_DICTIONARY", (other.root() / "ru").c_str(), 1);
  const auto changed = WordForms::LoadDefault();
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->entryCount(), 1u);
  ::setenv("SPRAVKA_FORMS_DICTIONARY", (one.root() / "ru").c_str(), 1);
  // With its last holder gone the first dictionary has to be read again; changed still holds the
  // other one, which must not be handed out here.
  first.reset();
  const auto again = WordForms::LoadDefault();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->entryCount(), 3u);
  ::unsetenv("SPRAVKA_FORMS_DICTIONARY");
}

// The system's dictionary, when it is installed: nouns of several
// declensions, and the set of texts a lemma finds is the set each of its
// forms finds.
TEST(FormsQuery, TheSystemDictionary) {
  const auto forms = WordForms::LoadDefault();
  if (!forms) GTEST_SKIP() << "no Russian dictionary on this system";
  struct Paradigm {
    const char* lemma;
    std::vector<const char*> forms;
  };
  const Paradigm paradigms[] = {
      {"слой", {"слоя", "слою", "слоем", "слое", "слои", "слоёв", "слоям", "слоями", "слоях"}},
      {"кнопка", {"кнопки", "кнопке", "кнопку", "кнопкой", "кнопок", "кнопкам", "кнопками", "кнопках"}},
      {"окно", {"окна", "окну", "окном", "окне", "окон", "окнам", "окнами", "окнах"}},
      {"канал", {"канала", "каналу", "каналом", "канале", "каналы", "каналов", "каналам", "каналами"}},
      {"тетрадь", {"тетради", "тетрадью", "тетрадей", "тетрадям", "тетрадями", "тетрадях"}},
      {"ещё", {"еще", "ЕЩЁ"}},
  };
  for (const Paradigm& p : paradigms) {
    std::string text;
    for (const char* f : p.forms) text += Cp1251(f) + " ";
    const auto lemma = FormsQuery::Make(Cp1251(p.lemma), *forms);
    ASSERT_TRUE(lemma);
    // The forms stand once each with a space after, so the count equals their number: 9 for слой.
    EXPECT_EQ(lemma->Count(text), static_cast<std::int32_t>(p.forms.size())) << p.lemma;
    for (const char* f : p.forms) {
      const auto form = FormsQuery::Make(Cp1251(f), *forms);
      // The lemma is added to the text here, hence one more: each form listed for слой finds 10.
      EXPECT_EQ(form->Count(text + Cp1251(p.lemma)), static_cast<std::int32_t>(p.forms.size()) + 1) << f;
    }
  }
  // The dictionary read for one word alone gives it the same forms.
  for (const Paradigm& p : paradigms) {
    std::vector<const char*> words = p.forms;
    words.push_back(p.lemma);
    for (const char* w : words) {
      const std::vector<std::string> one{Cp1251(w)};
      const auto part = WordForms::LoadDefaultFor(one);
      ASSERT_TRUE(part);
      // The lists are compared unsorted, so the partial reading must keep the order of the forms
      // too.
      EXPECT_EQ(part->FormsOf(one[0]), forms->FormsOf(one[0])) << w;
    }
  }
  // Words that could go astray when few entries are read: стали belongs to both a noun and a verb,
  // окон and сосен have a fleeting vowel, Ёлки and Москвы have capitals, and абвгд is no word.
  for (const char* w : {"стали", "окон", "сосен", "Ёлки", "Москвы", "цветков", "абвгд"}) {
    const std::vector<std::string> one{Cp1251(w)};
    EXPECT_EQ(WordForms::LoadDefaultFor(one)->FormsOf(one[0]), forms->FormsOf(one[0])) << w;
  }
  // A stemmer's mistakes are not made: "кнопок" is not "кнопки"'s stem, nor "кана" "канал"'s.
  EXPECT_EQ(FormsQuery::Make(Cp1251("канал"), *forms)->Count(Cp1251("кана канава")), 0);
}

}  // namespace
}  // namespace spravka
