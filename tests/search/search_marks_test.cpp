// In a real window: a search's first result opens with exactly what the list
// counted painted red, for pages whose words the markup parts, joins, hides
// or spells as references, and for queries with delimiters in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QTest>

#include "core/text/text_match.h"
#include "find/find_reader.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::BookPage;
using test::FormFixture;

// For "кот" the first page gives 8: one in the first paragraph, three in the second (one split by
// a tag, one after a hyphen), two in the cells and two in the last paragraph, one of them spelled
// with a reference. The title and the script hold the word too and must not count.
const std::vector<BookPage> kPages = {
    {"Кот",
     "<html><head><title>кот</title><style>p { color: black }</style></head><body>"
     "<p>кот</p><p>кот&nbsp;и ко<b>т</b>-кот</p><script>var кот = 1;</script>"
     "<table><tr><td>кот</td><td>кот</td></tr></table><p>&#1082;от &laquo;кот&raquo;</p></body></html>"},
    {"Сценарии",
     "<html><body><p>Меню Script-Fu, script fu<br>и SCRIPT&nbsp;FU.</p><p>Script</p><p>Fu</p></body></html>"},
    {"Сокращения", "<html><body><p>то есть т.е. так,<br>т. е. иначе; тест</p></body></html>"},
};

struct Row {
  const char* query;
  bool wholeWord;
  int count;  // what the list shows and the page marks
};

// Delimiters in a query match other delimiters: "Script-Fu" is found with a hyphen, a space, a
// no-break space and a paragraph break, which makes 4. " т е " finds "т.е." and "т. е." but not
// "тест", where nothing parts the letters.
const Row kRows[] = {
    {"кот", true, 8},        {"кот", false, 8}, {"кот и", true, 1},
    {"Script-Fu", false, 4}, {"т.е.", true, 2}, {" т е ", false, 2},
};

class SearchMarks : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
  }
  QWidget& form() { return fixture_->form(); }

  // Declared before the form, so it is made first and destroyed last: the form never outlives the
  // book it was opened on.
  test::TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
};

TEST_P(SearchMarks, TheFirstResultShowsWhatTheListCounted) {
  const Row& row = GetParam();
  test::Tabs(form())->setCurrentIndex(1);
  test::Find<QCheckBox>(form(), "SeSkinCheckBoxWord")->setChecked(row.wholeWord);
  auto* edit = test::Find<QLineEdit>(form(), "EditGlobalSearch");
  ASSERT_TRUE(test::WaitForPage(form(), [&] {
    test::TypeText(edit, QString::fromUtf8(row.query));
    QTest::keyClick(edit, Qt::Key_Return);
  }));
  const auto* list = test::Find<QListView>(form(), "LBGlobalSearch");
  // Every query in the table has hits in one page only, so the first line is the whole result.
  ASSERT_EQ(test::LineCount(*list), 1);
  const QString line = test::LineText(*list, 0);
  // The number after the TAB is the list's count; the same number is then asked of the page's
  // marks.
  EXPECT_EQ(line.section(QLatin1Char('\t'), 1).toInt(), row.count) << line.toStdString();

  PageView* view = test::Page(form());
  ASSERT_TRUE(test::WaitFor([&] { return view->Idle() && view->TextReady(); }, 20000));
  EXPECT_EQ(static_cast<int>(view->Marks().size()), row.count);
  // What the reader sees: the red letters are those of the marks (a mark
  // over two paragraphs holds the break between them, which is no one's text).
  const QString text = view->PageText();
  // Spaces are left out here and in the script below, so both sums count the same letters: eight
  // marks of "кот" make 24.
  int marked = 0;
  for (const TextBookmark& mark : view->Marks()) {
    for (int i = mark.start; i < mark.end; ++i)
      marked += text.at(i).isSpace() || IsTextBreak(text.at(i).unicode()) ? 0 : 1;
  }
  const int red =
      test::RunInPage(*view, QStringLiteral("(function(){let n=0;for(const s of document.querySelectorAll('span')){"
                                            "if(getComputedStyle(s).backgroundColor==='rgb(255, 0, 0)')"
                                            "n+=s.textContent.replace(/\\s/g,'').length;}return n;})()"))
          .toInt();
  EXPECT_EQ(red, marked);
  // Two zeros would also be equal, so some red must really be there.
  EXPECT_GT(red, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, SearchMarks, ::testing::ValuesIn(kRows));

// The word-forms mode with a dictionary of two lexemes.
class FormsSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary_.Write("ru.aff",
                      "SET UTF-8\nSFX K Y 2\nSFX K й я й\nSFX K й ями й\nSFX I Y 2\n"
                      "SFX I ка ок [^ьй]ка\nSFX I а и ка\n");
    dictionary_.Write("ru.dic", "2\nслой/K\nкнопка/I\n");
    ::setenv("SPRAVKA_FORMS_DICTIONARY", (dictionary_.root() / "ru").c_str(), 1);
    // The form is made only after the dictionary is written and the variable points to it.
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    // The one page on screen: each search marks it without a load.
    ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 1, OriginContents); }));
  }
  // The variable belongs to the whole process, so without this the path would reach the tests that
  // run later.
  void TearDown() override { ::unsetenv("SPRAVKA_FORMS_DICTIONARY"); }
  QWidget& form() { return fixture_->form(); }
  QCheckBox* Box(const char* name) { return test::Find<QCheckBox>(form(), name); }
  // Types the query and presses Enter, as the reader does.
  void Search(const char* query) {
    test::Tabs(form())->setCurrentIndex(1);
    auto* edit = test::Find<QLineEdit>(form(), "EditGlobalSearch");
    // Without this a second search in the same test would type its query after the first one.
    edit->clear();
    test::TypeText(edit, QString::fromUtf8(query));
    QTest::keyClick(edit, Qt::Key_Return);
    PageView* view = test::Page(form());
    ASSERT_TRUE(test::WaitFor([&] { return view->Idle() && view->TextReady(); }, 20000));
  }
  // The marked words as the page shows them.
  QStringList MarkedWords() {
    QStringList words;
    const QString text = test::Page(form())->PageText();
    // Marks are offsets into the page's text with the end exclusive, hence the length end - start.
    for (const TextBookmark& m : test::Page(form())->Marks()) words << text.mid(m.start, m.end - m.start);
    return words;
  }
  int ListedCount() {
    const auto* list = test::Find<QListView>(form(), "LBGlobalSearch");
    // Reads the first line only, which is enough for a book of one page; an empty list counts as
    // 0.
    return test::LineCount(*list) == 0 ? 0 : test::LineText(*list, 0).section(QLatin1Char('\t'), 1).toInt();
  }

  test::TempBook dictionary_;
  test::TempBook book_ = test::PageBook({
      {"Слои", "<html><body><p>Слой, слоя и СЛОЯМИ; прослойка.</p><p>Кнопок нет: кнопка<br>слоя.</p></body></html>"},
  });
  std::unique_ptr<FormFixture> fixture_;
};

TEST_F(FormsSearch, EveryFormIsRedAndTheListCountsThem) {
  QTest::mouseClick(Box("CheckBoxForms"), Qt::LeftButton);
  ASSERT_TRUE(Box("CheckBoxForms")->isChecked());
  // Whole words, any case: shown on the two boxes, which the reader cannot change meanwhile.
  EXPECT_TRUE(Box("SeSkinCheckBoxWord")->isChecked());
  EXPECT_FALSE(Box("SeSkinCheckBoxWord")->isEnabled());
  EXPECT_FALSE(Box("SeSkinCheckBoxRegister")->isChecked());
  EXPECT_FALSE(Box("SeSkinCheckBoxRegister")->isEnabled());

  Search("слоями");
  // The query is itself an inflected form, yet finds the whole lexeme: слой, слоя, слоями in any
  // case, and слоя again after the line break. "прослойка" is no form of it and stays out.
  EXPECT_EQ(ListedCount(), 4);
  EXPECT_EQ(MarkedWords(), QString::fromUtf8("Слой слоя СЛОЯМИ слоя").split(QLatin1Char(' ')));
  Search("кнопки слой");
  // Two words must stand next to each other, each in any of its forms. "Кнопок" is followed by
  // "нет", so only "кнопка" and "слоя" match, and the mark between them holds the line break.
  EXPECT_EQ(ListedCount(), 1);
  EXPECT_EQ(MarkedWords(), QStringList{QString::fromUtf8("кнопка\nслоя")});

  // Off again: the reader's own states, and the exact search.
  QTest::mouseClick(Box("CheckBoxForms"), Qt::LeftButton);
  EXPECT_FALSE(Box("SeSkinCheckBoxWord")->isChecked());
  EXPECT_TRUE(Box("SeSkinCheckBoxWord")->isEnabled());
  EXPECT_TRUE(Box("SeSkinCheckBoxRegister")->isEnabled());
  Search("слоя");
  EXPECT_EQ(ListedCount(), 3);  // "слоя" twice, and inside "СЛОЯМИ"
  EXPECT_EQ(static_cast<int>(test::Page(form())->Marks().size()), 3);
}

TEST_F(FormsSearch, FindInPageStepsThroughEveryFormBothWays) {
  test::FindReader reader(form());
  reader.Open();
  reader.SetText(QStringLiteral("слоями"));
  reader.SetCheck("CheckBoxForms", true);
  EXPECT_TRUE(reader.control<QCheckBox>("SeSkinCheckBoxWord")->isChecked());
  EXPECT_FALSE(reader.control<QCheckBox>("SeSkinCheckBoxRegister")->isEnabled());
  const QString text = test::Page(form())->PageText();
  for (const bool upward : {false, true}) {
    reader.SetUpward(upward);
    QStringList found;
    // Four presses should find a word and a further one bring the message that ends the loop. The
    // cap of 10 stops a search that would go round for ever.
    for (int press = 0; press < 10 && fixture_->messages.empty(); ++press) {
      QTest::mouseClick(reader.control<QPushButton>("BtnFind"), Qt::LeftButton);
      const TextBookmark selection = test::Page(form())->Selection();
      if (!selection.isEmpty()) found << text.mid(selection.start, selection.end - selection.start);
    }
    QStringList expected = QString::fromUtf8("Слой слоя СЛОЯМИ слоя").split(QLatin1Char(' '));
    // Upward the same words must come in the opposite order.
    if (upward) std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << (upward ? "upward" : "downward");
    ASSERT_EQ(fixture_->messages.size(), 1u);  // "Поиск в документе завершен."
    // The loop above runs only while there are no messages, so the upward pass would not start
    // without this.
    fixture_->messages.clear();
  }
}

TEST(FormsSearchWithoutDictionary, TheBoxSaysWhyItIsOff) {
  ::setenv("SPRAVKA_FORMS_DICTIONARY", "", 1);
  test::TempBook book = test::PageBook({{"Слои", "<p>слой</p>"}});
  FormFixture fixture(book.root());
  fixture.Show();
  ::unsetenv("SPRAVKA_FORMS_DICTIONARY");
  auto* box = test::Find<QCheckBox>(fixture.form(), "CheckBoxForms");
  EXPECT_FALSE(box->isEnabled());
  // The tooltip must name the dictionary package, so that the reader learns what to install.
  EXPECT_TRUE(box->toolTip().contains(QStringLiteral("hunspell-ru"))) << box->toolTip().toStdString();
  EXPECT_TRUE(test::Find<QCheckBox>(fixture.form(), "SeSkinCheckBoxWord")->isEnabled());
  // The find window has a box of the same name, so it is looked up inside that window and not in
  // the whole form.
  EXPECT_FALSE(test::Find<QCheckBox>(*test::Find<QWidget>(fixture.form(), "FormFind"), "CheckBoxForms")->isEnabled());
}

}  // namespace
}  // namespace spravka
