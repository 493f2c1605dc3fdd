// The features of the window on books spoilt in ways only their use shows:
// a 50 MB line in a list, a 100 MB page, an article that is a directory.
// Each must answer, with a message or a defined quiet result.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <QTreeWidgetItem>

#include "app/main_window.h"
#include "contents/contents_reader.h"
#include "core/book/book_dir.h"
#include "dictionary/dictionary_gui_support.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/skin_list_box.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;

// A line of `bytes` 1251 letters and blanks, starting with `start` (UTF-8).
std::string LongLine(const std::string& start, std::size_t bytes) {
  std::string line = test::Cp1251(start);
  const std::string piece = test::Cp1251("абвгд еёжзи ");
  while (line.size() + piece.size() <= bytes) line += piece;
  return line;
}

void AppendTo(const TempBook& book, std::string_view bookPath, const std::string& line) {
  const auto text = ReadWholeFile(book.Find(bookPath));
  ASSERT_TRUE(text.has_value());
  book.Write(book.Find(bookPath).lexically_relative(book.root()).string(), *text + line + "\r\n");
}

void WaitForPage(FormFixture& f) {
  ASSERT_TRUE(spravka::test::WaitFor([&] { return !test::Page(f.form())->Busy(); }, 30000));
}

TEST(BrokenBookWindow, DictionaryFindsAndShowsAFiftyMegabyteHeadword) {
  TempBook book = TempBook::CopyOfSample();
  AppendTo(book, "\\data\\Cfg\\Lb.bs", LongLine("Яяя ", 50u << 20));
  FormFixture f(book.root());
  f.Show();
  ASSERT_TRUE(f.messages.empty());
  test::OpenDialog(f);
  test::Search(f, QStringLiteral("яяя"), true);
  const DicListBox& list = *test::Dialog(f).SeSkinListBox1;
  ASSERT_EQ(list.count(), 1);
  // The row holds what a row can show, not the 50 MB its painting would lay out.
  const QString row = list.LineText(0);
  EXPECT_TRUE(row.startsWith(QStringLiteral("Яяя абвгд")));
  EXPECT_EQ(row.size(), static_cast<qsizetype>(kRowTextLimit) + 1);
  EXPECT_TRUE(row.endsWith(QStringLiteral("…")));
  QTest::qWait(0);  // the list paints its row
  // Its article name is missing (the name list is one shorter): the message names its entry.
  test::ClickRow(f, 0);
  ASSERT_FALSE(f.messages.empty());
  EXPECT_EQ(f.messages.back().text,
            QStringLiteral("List index out of bounds (%1)").arg(f.window().Book().Dic.DicWords.size() - 1));
}

TEST(BrokenBookWindow, ATreeNodeShowsTheStartOfAFiftyMegabyteTitle) {
  TempBook book = TempBook::CopyOfSample();
  AppendTo(book, "\\Data\\Shared\\index.cfg", LongLine("Длинная тема ", 50u << 20) + "<file=p01.htm>");
  FormFixture f(book.root());
  f.Show();
  ASSERT_TRUE(f.messages.empty());
  const int topic = static_cast<int>(f.window().Book().TopicTitles.size()) - 1;
  ASSERT_GT(f.window().Book().TopicTitles[static_cast<std::size_t>(topic)].size(), 40u << 20);
  test::ClickTopicNode(f.form(), topic);
  const QString node = test::ContentsTreeOf(f.form())->currentItem()->text(0);
  EXPECT_TRUE(node.startsWith(QStringLiteral("Длинная тема абвгд")));
  EXPECT_EQ(node.size(), static_cast<qsizetype>(kRowTextLimit) + 1);
  WaitForPage(f);
  EXPECT_EQ(test::Page(f.form())->LocationURL(), QStringLiteral("\\Data\\Information\\p01.htm"));
}

TEST(BrokenBookWindow, CrosswordSearchesPastAFiftyMegabyteWord) {
  TempBook book = TempBook::CopyOfSample();
  AppendTo(book, "\\data\\Cfg\\cross.cd", LongLine("Я", 50u << 20));
  FormFixture f(book.root());
  f.Show();
  ASSERT_TRUE(f.messages.empty());
  test::Tabs(f.form())->setCurrentIndex(2);
  QWidget* sheet = f.Find<QWidget>("KrswrdTabSheet");
  auto* edit = test::Find<QLineEdit>(*sheet, "EditFind");
  auto* find = test::Find<QPushButton>(*sheet, "BtnFind");
  auto* list = test::Find<SkinListBox>(*sheet, "LBKrswrd");
  edit->setText(QStringLiteral("+++"));
  QTest::mouseClick(find, Qt::LeftButton);
  EXPECT_GT(list->count(), 0);
  // The long word has no page or text (text.cd and page.cd are shorter): selecting it does nothing.
  const QString before = test::Page(f.form())->LocationURL();
  edit->setText(QStringLiteral("я+"));
  QTest::mouseClick(find, Qt::LeftButton);
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(test::Page(f.form())->LocationURL(), before);
}

// The page engine lays the page out in its own process: the window goes on
// answering while it does, and the search counts the page, which is within
// the page size limit.
TEST(BrokenBookWindow, FullTextSearchCountsAHundredMegabytePageWhileTheViewLoadsIt) {
  TempBook book = TempBook::CopyOfSample();
  std::string page = "<html><body>";
  const std::string paragraph = test::Cp1251("<p>Яблоня и груша.</p>\r\n");
  page.reserve(100u << 20);
  while (page.size() + paragraph.size() <= (100u << 20)) page += paragraph;
  book.Write(book.Find("\\Data\\Information\\start.htm").lexically_relative(book.root()).string(), page);
  const int paragraphs = static_cast<int>((page.size() - 12) / paragraph.size());
  FormFixture f(book.root());
  f.Show();
  ASSERT_TRUE(spravka::test::WaitFor([&] { return f.window().ShowSequenceDone(); }));

  test::Tabs(f.form())->setCurrentIndex(1);
  f.Find<QLineEdit>("EditGlobalSearch")->setText(QStringLiteral("груша"));
  QTest::mouseClick(f.Find<QPushButton>("ButtonGlobalSearch"), Qt::LeftButton);
  auto* results = f.Find<QListView>("LBGlobalSearch");
  ASSERT_GT(test::LineCount(*results), 0);
  bool found = false;
  for (int i = 0; i < test::LineCount(*results); ++i) {
    if (test::LineText(*results, i) == QStringLiteral("О книге\t%1").arg(paragraphs)) found = true;
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(f.messages.empty());
}

TEST(BrokenBookWindow, AnArticleThatIsADirectoryIsReportedByName) {
  TempBook book = TempBook::CopyOfSample();
  const auto article = book.Find("\\data\\Term\\abazhur.txt");
  std::filesystem::remove(article);
  std::filesystem::create_directory(article);
  FormFixture f(book.root());
  f.Show();
  test::OpenDialog(f);
  test::Search(f, QStringLiteral("абажур"), true);
  ASSERT_EQ(test::Dialog(f).SeSkinListBox1->count(), 1);
  test::ClickRow(f, 0);
  ASSERT_FALSE(f.messages.empty());
  EXPECT_EQ(f.messages.back().text,
            QStringLiteral("Cannot open file ") +
                QString::fromStdString(BookDir(book.root()).DisplayPath("\\data\\Term\\abazhur.txt")));
}

}  // namespace
}  // namespace spravka
