// The viewer's results list and `spravka-cli search --sort 2/3` order titles
// alike: the collation of the user's locale, case-insensitive. The test runs
// under several locales (tests.cmake), each process in one.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <sstream>

#include "app/main_window.h"
#include "gui/gui_support.h"
#include "support/cli_run.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::TempBook;

// Latin and Cyrillic titles mixed, some equal apart from case (their counts
// then decide), ё next to е, digits and punctuation.
const char* const kTitles[] = {"apple", "Яблоко", "Banana", "вишня", "Ёж",    "елка",  "Zebra",
                               "ab",    "AB",     "Ab",     "ёлка",  "Ель",   "1 май", "(скобки)",
                               "дом",   "Дом",    "mango",  "Mango", "ґанок", "ящик"};

TempBook MixedTitlesBook() {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  std::string index;
  int n = 0;
  for (const char* title : kTitles) {
    ++n;
    const std::string file = "p" + std::to_string(n) + ".htm";
    index += std::string(title) + "<file=" + file + ">\r\n";
    std::string body;
    for (int k = 0; k < 1 + n % 3; ++k) body += "сад ";
    book.WriteText("Data/Information/" + file, "<p>" + body + "</p>");
  }
  book.WriteText("Data/Shared/index.cfg", index);
  book.WriteText("Data/Cfg/cross.cd", "СЛОВО\r\n");
  book.WriteText("Data/Cfg/text.cd", "слово\r\n");
  book.WriteText("Data/Cfg/page.cd", "k0\r\n");
  book.WriteText("Data/Cfg/Lb.bs", "x\r\n");
  book.WriteText("Data/Cfg/LB_1.BS", "x\r\n");
  return book;
}

// "topic TAB count TAB title" lines as "title TAB count", the viewer's line text.
QStringList CliLines(const TempBook& book, const char* mode) {
  const test::CliRun run = test::RunCliOn(book, {"search", "--book", book.root().string(), "--sort", mode, "сад"});
  EXPECT_EQ(run.status, 0) << run.err;
  QStringList lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find('\t');
    const auto second = line.find('\t', first + 1);
    lines.append(QString::fromStdString(line.substr(second + 1)) + QLatin1Char('\t') +
                 QString::fromStdString(line.substr(first + 1, second - first - 1)));
  }
  return lines;
}

QStringList ViewerLines(test::FormFixture& f) { return test::Lines(*f.Find<QListView>("LBGlobalSearch")); }

TEST(SearchCollation, ViewerAndCommandLineListTitlesInOneOrder) {
  const TempBook book = MixedTitlesBook();
  test::FormFixture f(book.root());
  f.Show();
  test::Tabs(f.form())->setCurrentIndex(1);
  f.Find<QLineEdit>("EditGlobalSearch")->setText(QStringLiteral("сад"));
  QTest::mouseClick(f.Find<QPushButton>("ButtonGlobalSearch"), Qt::LeftButton);
  ASSERT_EQ(test::LineCount(*f.Find<QListView>("LBGlobalSearch")), static_cast<int>(std::size(kTitles)));

  auto* titleButton = f.Find<QPushButton>("LBGlobalSearchBtn1");
  QTest::mouseClick(titleButton, Qt::LeftButton);  // "Тема": titles ascending
  const QStringList ascending = ViewerLines(f);
  EXPECT_EQ(ascending, CliLines(book, "2"));
  QTest::mouseClick(titleButton, Qt::LeftButton);  // and descending
  EXPECT_EQ(ViewerLines(f), CliLines(book, "3"));

  // The locale decides where Latin goes: after Cyrillic in Russian and
  // Ukrainian, before it elsewhere.
  const auto at = [&](const char* title) {
    for (int i = 0; i < ascending.size(); ++i) {
      if (ascending[i].startsWith(QString::fromUtf8(title) + QLatin1Char('\t'))) return i;
    }
    return -1;
  };
  const QLocale::Language language = QLocale::system().language();
  const bool cyrillicFirst = language == QLocale::Russian || language == QLocale::Ukrainian;
  EXPECT_EQ(at("apple") > at("Яблоко"), cyrillicFirst) << QLocale::system().name().toStdString();
  // Case is ignored: titles equal but for case stand together, the larger count first.
  EXPECT_EQ(std::abs(at("дом") - at("Дом")), 1);
  EXPECT_EQ(std::abs(at("mango") - at("Mango")), 1);
}

}  // namespace
}  // namespace spravka
