#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "ui/common/keyboard_layout.h"
#include "ui/dictionary/article_window.h"
#include "ui/dictionary/dictionary_dialog.h"
#include "ui/dictionary/dic_list_box.h"
#include "gui/gui_support.h"
#include "support/temp_book.h"

namespace spravka::test {

// Counts how often the program asked for the Russian layout.
class CountingKeyboard final : public KeyboardLayout {
 public:
  explicit CountingKeyboard(int& count) : count_(count) {}
  void SelectKeyboardLayout() override { ++count_; }

 private:
  int& count_;
};

// A book whose dictionary holds the given headwords (UTF-8 lines) and names.
inline TempBook DictionaryBook(const std::string& headwords, const std::string& names) {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Словарная книга\r\nid=T-8\r\n");
  book.WriteText("Data/Shared/index.cfg", "Страница<file=p1.htm>\r\n");
  book.WriteText("Data/Information/p1.htm", "<html><body>Страница</body></html>");
  book.WriteText("Data/Cfg/Lb.bs", headwords);
  book.WriteText("Data/Cfg/LB_1.BS", names);
  book.WriteText("Data/Cfg/cross.cd", "КОТ\r\n");
  book.WriteText("Data/Cfg/text.cd", "кот\r\n");
  book.WriteText("Data/Cfg/page.cd", "p1\r\n");
  return book;
}

inline DictionaryDialog& Dialog(FormFixture& f) { return *f->DicWindows.FormDic; }
inline ArticleWindow& Article(FormFixture& f) { return *f->DicWindows.FormDicShow; }

// Types a query, sets the check box and presses "Искать".
inline void Search(FormFixture& f, const QString& query, bool onlyAtStart) {
  DictionaryDialog& dialog = Dialog(f);
  dialog.EditFind->setText(query);
  dialog.CheckInBegWord->setChecked(onlyAtStart);
  QTest::mouseClick(dialog.BtnFind, Qt::LeftButton);
}

// The first n widgets that take the focus, in tab order from `first`.
inline QList<QWidget*> TabChain(QWidget* first, int n) {
  QList<QWidget*> chain;
  for (QWidget* w = first; chain.size() < n; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus && w->isWindow() == false && !chain.contains(w)) chain << w;
  }
  return chain;
}

inline QStringList ListTexts(const DicListBox& list) {
  QStringList texts;
  for (int r = 0; r < list.count(); ++r) texts << list.item(r)->text();
  return texts;
}

inline void ClickRow(FormFixture& f, int row) {
  DicListBox& list = *Dialog(f).SeSkinListBox1;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

}  // namespace spravka::test
