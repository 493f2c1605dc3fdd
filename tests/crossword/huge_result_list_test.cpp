// A crossword search with a couple of hundred thousand hits: the list shows
// them all at once, and the keys, a click and the program's own selection
// still pick the word of the line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "core/book/book_lists.h"
#include "core/crossword/cross_page.h"
#include "gui/gui_support.h"
#include "support/temp_book.h"
#include "ui/common/skin_message.h"
#include "ui/common/text_convert.h"
#include "ui/crossword/cross_list_box.h"
#include "ui/crossword/crossword_tab.h"

namespace spravka {
namespace {

constexpr std::size_t kWordCount = 200000;

// Word w spells w in 1251 small letters: "к" and four letters for the five-
// letter words, three letters for every seventh word, which "+++++" skips.
std::string WordOf(std::size_t w) {
  static const std::string letters = test::Cp1251("абвгдежзиклмнопрстуфхцчш");  // 24
  std::string word = test::Cp1251("к");
  std::size_t rest = w;
  for (int k = 0; k < (w % 7 == 0 ? 2 : 4); ++k) {
    word += letters[rest % letters.size()];
    rest /= letters.size();
  }
  return word;
}

class HugeResultList : public ::testing::Test {
 protected:
  HugeResultList() {
    std::string words;
    std::string pages;
    for (std::size_t w = 0; w < kWordCount; ++w) {
      const std::string word = WordOf(w);
      words += word + "\r\n";
      pages += "p" + std::to_string(w) + "\r\n";
      if (word.size() == 5) fiveLetters.push_back(static_cast<std::int32_t>(w));
    }
    lists.CrossWords = ListLines::FromText(words);
    lists.CrossTexts = ListLines::FromText(words);
    lists.CrossPages = ListLines::FromText(pages, ListLines::Index::Sparse);
    lists.CrossFolded = FoldedList(lists.CrossWords);
    QObject::connect(&tab, &CrosswordTab::crossPageRequested, &tab,
                     [this](int word, const CrossTarget&) { asked.push_back(word); });
    tab.resize(257, 400);
    tab.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&tab));
    QApplication::setActiveWindow(&tab);
  }

  // The word of a line as the reader reads it, and the line at the top.
  QString Shown(int line) const { return list->LineText(line); }
  int TopLine() const { return list->indexAt(QPoint(1, 1)).row(); }
  bool OnScreen(int line) const {
    return list->visualRect(list->model()->index(line, 0)).intersects(list->viewport()->rect());
  }
  QString WordText(std::int32_t w) const { return RowText(lists.CrossWords[static_cast<std::size_t>(w)]); }

  CrossLists lists;
  SkinMessage messages{nullptr};
  CrosswordTab tab{lists, messages};
  QLineEdit* edit = test::Find<QLineEdit>(tab, "EditFind");
  CrossListBox* list = test::Find<CrossListBox>(tab, "LBKrswrd");
  std::vector<std::int32_t> fiveLetters;  // the words "+++++" finds, in order
  std::vector<int> asked;                 // the words whose pages the tab asked for
};

TEST_F(HugeResultList, FillsAndEveryWayOfPickingALineOpensItsWord) {
  ASSERT_GT(fiveLetters.size(), 150000u);
  edit->setFocus();
  test::TypeText(edit, QStringLiteral("+++++"));
  QTest::keyClick(edit, Qt::Key_Return);
  const int count = static_cast<int>(fiveLetters.size());
  ASSERT_EQ(list->count(), count);
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(list->SelectedLine(), -1);
  EXPECT_EQ(Shown(0), WordText(fiveLetters.front()));
  EXPECT_EQ(Shown(count - 1), WordText(fiveLetters.back()));
  EXPECT_EQ(Shown(count / 2), WordText(fiveLetters[static_cast<std::size_t>(count / 2)]));
  EXPECT_EQ(TopLine(), 0);

  list->setFocus();
  const struct {
    const char* what;
    Qt::Key key;
    int line;  // -1: another line a page away, read from the list
  } keys[] = {{"Down", Qt::Key_Down, 0},      {"End", Qt::Key_End, count - 1}, {"Up", Qt::Key_Up, count - 2},
              {"PageUp", Qt::Key_PageUp, -1}, {"Home", Qt::Key_Home, 0},       {"PageDown", Qt::Key_PageDown, -1}};
  for (const auto& k : keys) {
    asked.clear();
    const int before = list->SelectedLine();
    QTest::keyClick(list, k.key);
    const int line = list->SelectedLine();
    ASSERT_GE(line, 0) << k.what;
    if (k.line >= 0) {
      EXPECT_EQ(line, k.line) << k.what;
    } else {
      EXPECT_NE(line, before) << k.what;
    }
    EXPECT_TRUE(OnScreen(line)) << k.what;
    ASSERT_EQ(asked.size(), 1u) << k.what;
    EXPECT_EQ(asked[0], fiveLetters[static_cast<std::size_t>(line)]) << k.what;
  }

  // A click on a line near the end, brought on screen by End.
  QTest::keyClick(list, Qt::Key_End);
  const int clicked = count - 3;
  ASSERT_TRUE(OnScreen(clicked));
  asked.clear();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, test::LineCentre(list, clicked));
  EXPECT_EQ(list->SelectedLine(), clicked);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], fiveLetters[static_cast<std::size_t>(clicked)]);

  // The program selects a word's line (as Back does) and asks for nothing.
  asked.clear();
  const std::int32_t middle = fiveLetters[fiveLetters.size() / 2];
  ASSERT_TRUE(tab.SelectCrossResult(middle));
  EXPECT_EQ(list->SelectedLine(), count / 2);
  EXPECT_TRUE(OnScreen(count / 2));
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(tab.SelectCrossResult(0));  // a three-letter word is not listed

  // The next search replaces every line.
  edit->setFocus();
  edit->selectAll();
  test::TypeText(edit, QStringLiteral("+++"));
  QTest::keyClick(edit, Qt::Key_Return);
  const int threeLetters = static_cast<int>(kWordCount) - count;
  ASSERT_EQ(list->count(), threeLetters);
  EXPECT_EQ(list->SelectedLine(), -1);
  EXPECT_EQ(Shown(0), WordText(0));
  EXPECT_EQ(Shown(threeLetters - 1), WordText(static_cast<std::int32_t>((kWordCount - 1) / 7 * 7)));
  EXPECT_EQ(Shown(threeLetters), QString());
}

}  // namespace
}  // namespace spravka
