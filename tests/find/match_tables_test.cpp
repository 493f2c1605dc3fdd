// Whole-word and match-case rules, the same for the find in the page and for
// the marking of searched words.
#include <gtest/gtest.h>

#include <QTest>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "app/page_marks.h"
#include "find/find_reader.h"
#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;

// The page puts ёлка next to what the whole-word rule must tell apart: letters (ёлками), a digit
// (ёлка2), a no-break space and quotation marks. Ёлочка and ель must not count as hits for it.
const std::vector<test::BookPage> kPages = {
    {"Ёлки",
     "<html><body><p>Ёлка ёлка ЁЛКА ёлками, Ёлочка; ель ёлка2 ёлка&nbsp;Ёлка.</p>"
     "<p>«Ёлка» TREE tree trees</p></body></html>"},
};

// One search with its expected result; an empty words list means that the text must not be found.
struct Row {
  const char* text;
  bool wholeWord;
  bool matchCase;
  std::vector<const char*> words;  // the words holding the hits, in page order
};

// Each row runs through all three tests, so finding and marking must agree. Digits belong to a
// word: the whole-word option drops ёлками and ёлка2, which takes the eight hits of the first row
// down to six.
const Row kRows[] = {
    {"ёлка", false, false, {"Ёлка", "ёлка", "ЁЛКА", "ёлками", "ёлка2", "ёлка", "Ёлка", "Ёлка"}},
    {"ёлка", true, false, {"Ёлка", "ёлка", "ЁЛКА", "ёлка", "Ёлка", "Ёлка"}},
    {"ЁЛКА", true, false, {"Ёлка", "ёлка", "ЁЛКА", "ёлка", "Ёлка", "Ёлка"}},
    {"ёлка", false, true, {"ёлка", "ёлками", "ёлка2", "ёлка"}},
    {"ёлка", true, true, {"ёлка", "ёлка"}},
    {"Ёлка", true, true, {"Ёлка", "Ёлка", "Ёлка"}},
    {"елка", false, false, {}},  // е is not ё
    {"ель", true, false, {"ель"}},
    {"лка", false, false, {"Ёлка", "ёлка", "ЁЛКА", "ёлками", "ёлка2", "ёлка", "Ёлка", "Ёлка"}},
    {"лка", true, false, {}},
    {"tree", false, false, {"TREE", "tree", "trees"}},
    {"tree", true, false, {"TREE", "tree"}},
    {"tree", false, true, {"tree", "trees"}},
    {"TREE", true, true, {"TREE"}},
};

class MatchTable : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 1, OriginContents); }));
    reader_ = std::make_unique<test::FindReader>(form());
  }
  QWidget& form() { return fixture_->form(); }

  // The word around a position: the run of letters and digits holding it.
  QString WordAt(int position) {
    // Positions index PageText(). A hit may start inside its word: лка in ёлка2 starts at л, the
    // walk back takes in ё and the walk forward takes in 2.
    const QString text = test::Page(form())->PageText();
    int from = position;
    int to = position;
    while (from > 0 && text.at(from - 1).isLetterOrNumber()) --from;
    while (to < text.size() && text.at(to).isLetterOrNumber()) ++to;
    return text.mid(from, to - from);
  }
  static std::vector<QString> Expected(const Row& row) {
    std::vector<QString> words;
    for (const char* word : row.words) words.push_back(QString::fromUtf8(word));
    return words;
  }

  // Declared first and so destroyed last, after the window opened on it and the reader_ that
  // refers to that window.
  test::TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
  std::unique_ptr<test::FindReader> reader_;
};

TEST_P(MatchTable, FindInPageVisitsTheHitsInOrder) {
  const Row& row = GetParam();
  std::vector<QString> words;
  // Eight hits take nine presses, the ninth bringing the message; the limit of 20 ends a search
  // that never reports its end. The last press has to leave the selection empty, or one more word
  // would be added.
  for (int press = 0; press < 20 && fixture_->messages.empty(); ++press) {
    reader_->Find(QString::fromUtf8(row.text), false, row.wholeWord, row.matchCase);
    const TextBookmark selection = test::Page(form())->Selection();
    if (!selection.isEmpty()) words.push_back(WordAt(selection.start));
  }
  EXPECT_EQ(words, Expected(row));
  // The loop also ends after 20 presses, so this checks that the message did come, and only once.
  EXPECT_EQ(fixture_->messages.size(), 1u);
}

TEST_P(MatchTable, FindInPageUpwardVisitsThemInReverse) {
  const Row& row = GetParam();
  std::vector<QString> words;
  for (int press = 0; press < 20 && fixture_->messages.empty(); ++press) {
    reader_->Find(QString::fromUtf8(row.text), true, row.wholeWord, row.matchCase);
    const TextBookmark selection = test::Page(form())->Selection();
    // Upward hits arrive last first. Inserting at the front restores page order: trees, tree, TREE
    // become TREE, tree, trees.
    if (!selection.isEmpty()) words.insert(words.begin(), WordAt(selection.start));
  }
  EXPECT_EQ(words, Expected(row));
}

TEST_P(MatchTable, HighlightTextMarksTheSameHits) {
  const Row& row = GetParam();
  // HighlightText takes matchCase before wholeWord, the reverse of FindReader::Find.
  const int marked = HighlightText(*test::Page(form()), QString::fromUtf8(row.text), row.matchCase, row.wholeWord);
  // The red runs the page shows, each named by the word that holds it.
  ASSERT_TRUE(spravka::test::WaitFor([&] { return test::Page(form())->Idle(); }, 20000));
  // Joins each red span with the letters and digits that touch it in the neighbouring text nodes,
  // to match WordAt: ё, лка and 2 give ёлка2.
  const QVariantList red = test::RunInPage(*test::Page(form()), QStringLiteral(R"((function(){
    const words=[];let red=0;
    for(const s of document.querySelectorAll('span')){
      if(getComputedStyle(s).backgroundColor!=='rgb(255, 0, 0)')continue;
      red+=s.textContent.length;
      const p=s.previousSibling&&s.previousSibling.nodeType===3?s.previousSibling.data:'';
      const n=s.nextSibling&&s.nextSibling.nodeType===3?s.nextSibling.data:'';
      const l=/[\p{L}\p{N}]+$/u.exec(p), r=/^[\p{L}\p{N}]+/u.exec(n);
      words.push((l?l[0]:'')+s.textContent+(r?r[0]:''));
    }
    return [red,words];})())"))
                               .toList();
  ASSERT_EQ(red.size(), 2);
  const int redCharacters = red[0].toInt();
  std::vector<QString> words;
  for (const QVariant& word : red[1].toList()) words.push_back(word.toString());
  EXPECT_EQ(marked, static_cast<int>(row.words.size()));
  EXPECT_EQ(words, Expected(row));
  // The joined words do not show how much of them is red, so the length is checked too: eight hits
  // of лка must colour 24 characters, not the 35 of the whole words.
  EXPECT_EQ(redCharacters, static_cast<int>(row.words.size() * QString::fromUtf8(row.text).size()));
}

INSTANTIATE_TEST_SUITE_P(WordsAndCase, MatchTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // Test names must be unique and hold no Cyrillic, so the index stands
                           // in for the text: ёлка with both options is Row4_Word_Case.
                           return "Row" + std::to_string(info.index) + (info.param.wholeWord ? "_Word" : "") +
                                  (info.param.matchCase ? "_Case" : "");
                         });

}  // namespace
}  // namespace spravka
