// A dictionary search with over a hundred thousand hits: the list shows them
// all at once, and the keys, typing and a click still open the article of the
// line's own headword.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "dictionary/dictionary_gui_support.h"

namespace spravka {
namespace {

using namespace spravka::test;

constexpr int kEntries = 200000;

// Entry w: "Вал<w>" (it holds an "а") or, for every third, "Тип<w>"; its article "t<w>".
std::string HeadwordOf(int w) { return (w % 3 == 0 ? "Тип" : "Вал") + std::to_string(w); }
int EntryOfHit(int row) { return row + row / 2 + 1; }  // the entries that hold an "а": 1, 2, 4, 5, 7, ...

TempBook HugeDictionary() {
  std::string headwords;
  std::string names;
  for (int w = 0; w < kEntries; ++w) {
    headwords += HeadwordOf(w) + "\r\n";
    names += "t" + std::to_string(w) + "\r\n";
  }
  TempBook book = DictionaryBook(headwords, names);
  book.WriteText("Data/term/t" + std::to_string(kEntries - 1) + ".txt",
                 "Последняя статья: " + HeadwordOf(kEntries - 1) + ".\r\n");
  return book;
}

TEST(HugeHeadwordList, FillsAndKeysAndAClickOpenTheArticleOfTheLine) {
  TempBook book = HugeDictionary();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("а"), false);
  const DialogControls dialog = Dialog(f);
  DicListBox& list = *dialog.SeSkinListBox1;
  const int count = kEntries - (kEntries + 2) / 3;  // 133,333 headwords hold an "а"
  ASSERT_EQ(list.count(), count);
  ASSERT_EQ(EntryOfHit(count - 1), kEntries - 1);
  EXPECT_TRUE(list.isEnabled());
  EXPECT_EQ(list.SelectedRow(), -1);
  EXPECT_EQ(list.LineText(0), QString::fromStdString(HeadwordOf(1)));
  EXPECT_EQ(list.LineText(1), QString::fromStdString(HeadwordOf(2)));
  EXPECT_EQ(list.LineText(count - 1), QString::fromStdString(HeadwordOf(kEntries - 1)));
  EXPECT_EQ(list.indexAt(QPoint(1, 1)).row(), 0);

  // Every article but the last is missing: the message names the file of the entry opened.
  const auto lastMessage = [&] { return f.messages.empty() ? std::string() : f.messages.back().text.toStdString(); };
  const auto fileOf = [](int row) { return "t" + std::to_string(EntryOfHit(row)) + ".txt"; };
  list.setFocus();
  const struct {
    const char* what;
    Qt::Key key;
    int row;
  } keys[] = {{"Down", Qt::Key_Down, 0}, {"Down", Qt::Key_Down, 1},       {"PageDown", Qt::Key_PageDown, -1},
              {"Home", Qt::Key_Home, 0}, {"End", Qt::Key_End, count - 1}, {"Up", Qt::Key_Up, count - 2}};
  for (const auto& k : keys) {
    const int before = list.SelectedRow();
    const std::size_t messages = f.messages.size();
    QTest::keyClick(&list, k.key);
    const int row = list.SelectedRow();
    ASSERT_GE(row, 0) << k.what;
    if (k.row >= 0) {
      EXPECT_EQ(row, k.row) << k.what;
    } else {
      EXPECT_GT(row, before) << k.what;
    }
    EXPECT_TRUE(list.visualRect(list.model()->index(row, 0)).intersects(list.viewport()->rect())) << k.what;
    if (row == count - 1) {
      EXPECT_EQ(f.messages.size(), messages) << k.what;
      EXPECT_EQ(Article(f).RichEdit1->textCursor().selectedText(), QString::fromStdString(HeadwordOf(kEntries - 1)));
    } else {
      ASSERT_EQ(f.messages.size(), messages + 1) << k.what;
      EXPECT_TRUE(lastMessage().ends_with(fileOf(row))) << k.what << ": " << lastMessage();
    }
  }

  // A click on the line above, and on the last one.
  const std::size_t messages = f.messages.size();
  ClickRow(f, count - 3);
  EXPECT_EQ(list.SelectedRow(), count - 3);
  ASSERT_EQ(f.messages.size(), messages + 1);
  EXPECT_TRUE(lastMessage().ends_with(fileOf(count - 3))) << lastMessage();
  ClickRow(f, count - 1);
  EXPECT_EQ(list.SelectedRow(), count - 1);
  EXPECT_EQ(f.messages.size(), messages + 1);
  EXPECT_TRUE(Article(f).RichEdit1->toPlainText().contains(QString::fromStdString(HeadwordOf(kEntries - 1))));

  // The next search replaces every line.
  Search(f, QStringLiteral("тип19999"), true);
  EXPECT_EQ(ListTexts(list),
            (QStringList{QStringLiteral("Тип199992"), QStringLiteral("Тип199995"), QStringLiteral("Тип199998")}));
  EXPECT_EQ(list.SelectedRow(), -1);

  // Typing a letter in the list goes to the first line that starts with it
  // and opens it: "9999" anywhere lists Тип9999, then Вал19999.
  Search(f, QStringLiteral("9999"), false);
  ASSERT_GT(list.count(), 2);
  ASSERT_EQ(list.LineText(0), QStringLiteral("Тип9999"));
  ASSERT_EQ(list.LineText(1), QStringLiteral("Вал19999"));
  list.setFocus();
  const std::size_t before = f.messages.size();
  TypeText(&list, QStringLiteral("в"));
  EXPECT_EQ(list.SelectedRow(), 1);
  ASSERT_EQ(f.messages.size(), before + 1);
  EXPECT_TRUE(lastMessage().ends_with("t19999.txt")) << lastMessage();
}

}  // namespace
}  // namespace spravka
