// In a real window: a search's first result opens with exactly what the list
// counted painted red, for pages whose words the markup parts, joins, hides
// or spells as references, and for queries with delimiters in them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "core/text/text_match.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::BookPage;
using test::FormFixture;

const std::vector<BookPage> kPages = {
    {"Кот",
     "<html><head><title>кот</title><style>p { color: black }</style></head><body>"
     "<p>кот</p><p>кот&nbsp;и ко<b>т</b>-кот</p><script>var кот = 1;</script>"
     "<table><tr><td>кот</td><td>кот</td></tr></table><p>&#1082;от &laquo;кот&raquo;</p></body></html>"},
    {"Сценарии", "<html><body><p>Меню Script-Fu, script fu<br>и SCRIPT&nbsp;FU.</p><p>Script</p><p>Fu</p></body></html>"},
    {"Сокращения", "<html><body><p>то есть т.е. так,<br>т. е. иначе; тест</p></body></html>"},
};

struct Row {
  const char* query;
  bool wholeWord;
  int count;  // what the list shows and the page marks
};

const Row kRows[] = {
    {"кот", true, 8},
    {"кот", false, 8},
    {"кот и", true, 1},
    {"Script-Fu", false, 4},
    {"т.е.", true, 2},
    {" т е ", false, 2},
};

class SearchMarks : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
  }
  MainWindow& form() { return fixture_->form(); }

  test::TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
};

TEST_P(SearchMarks, TheFirstResultShowsWhatTheListCounted) {
  const Row& row = GetParam();
  form().SeSkinPageControl1->setCurrentIndex(1);
  test::Find<QCheckBox>(form(), "SeSkinCheckBoxWord")->setChecked(row.wholeWord);
  auto* edit = test::Find<QLineEdit>(form(), "EditGlobalSearch");
  ASSERT_TRUE(test::WaitForPage(form(), [&] {
    test::TypeText(edit, QString::fromUtf8(row.query));
    QTest::keyClick(edit, Qt::Key_Return);
  }));
  const auto* list = test::Find<QListView>(form(), "LBGlobalSearch");
  ASSERT_EQ(test::LineCount(*list), 1);
  const QString line = test::LineText(*list, 0);
  EXPECT_EQ(line.section(QLatin1Char('\t'), 1).toInt(), row.count) << line.toStdString();

  PageView* view = form().CppWebBrowser1;
  ASSERT_TRUE(test::WaitFor([&] { return view->Idle() && view->TextReady(); }, 20000));
  EXPECT_EQ(static_cast<int>(view->Marks().size()), row.count);
  // What the reader sees: the red letters are those of the marks (a mark
  // over two paragraphs holds the break between them, which is no one's text).
  const QString text = view->PageText();
  int marked = 0;
  for (const TextBookmark& mark : view->Marks()) {
    for (int i = mark.start; i < mark.end; ++i) marked += text.at(i).isSpace() || IsTextBreak(text.at(i).unicode()) ? 0 : 1;
  }
  const int red = test::RunInPage(*view, QStringLiteral(
                                             "(function(){let n=0;for(const s of document.querySelectorAll('span')){"
                                             "if(getComputedStyle(s).backgroundColor==='rgb(255, 0, 0)')"
                                             "n+=s.textContent.replace(/\\s/g,'').length;}return n;})()"))
                      .toInt();
  EXPECT_EQ(red, marked);
  EXPECT_GT(red, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, SearchMarks, ::testing::ValuesIn(kRows));

}  // namespace
}  // namespace spravka
