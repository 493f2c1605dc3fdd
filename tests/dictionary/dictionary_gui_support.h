#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/keyboard_layout.h"
#include "ui/dictionary/dic_list_box.h"
#include "ui/dictionary/dictionary_windows.h"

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

// The dictionary dialog and its controls, found by their object names.
struct DialogControls {
  QDialog* window = nullptr;
  QLineEdit* EditFind = nullptr;
  QCheckBox* CheckInBegWord = nullptr;
  DicListBox* SeSkinListBox1 = nullptr;
  QPushButton* BtnFind = nullptr;
  QPushButton* SeSkinBtnCancel = nullptr;
};

inline DialogControls Dialog(FormFixture& f) {
  auto* window = f.Find<QDialog>("FormDic");
  if (!window) return {};
  return {window,
          Find<QLineEdit>(*window, "EditFind"),
          Find<QCheckBox>(*window, "CheckInBegWord"),
          Find<DicListBox>(*window, "SeSkinListBox1"),
          Find<QPushButton>(*window, "BtnFind"),
          Find<QPushButton>(*window, "SeSkinBtnCancel")};
}

// The article window and its controls.
struct ArticleControls {
  QDialog* window = nullptr;
  QPlainTextEdit* RichEdit1 = nullptr;
  QPushButton* CloseBtn = nullptr;
};

inline ArticleControls Article(FormFixture& f) {
  auto* window = f.Find<QDialog>("FormDicShow");
  if (!window) return {};
  return {window, Find<QPlainTextEdit>(*window, "RichEdit1"), Find<QPushButton>(*window, "CloseBtn")};
}

// What serves both windows: the hits of the last search.
inline DictionaryWindows& Windows(FormFixture& f) { return *f.Find<DictionaryWindows>("DictionaryWindows"); }

inline QToolButton* DicButton(FormFixture& f) { return f.Find<QToolButton>("BtnDic"); }

// Ctrl+D in the main window, as the reader opens the dialog from the keyboard.
inline void OpenDialog(FormFixture& f) {
  QWidget& main = f.form();
  if (QApplication::activeWindow() != &main) {
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  }
  QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(Dialog(f).window->isVisible());
}

// Types a query in place of the one there, sets the check box and presses "Искать".
inline void Search(FormFixture& f, const QString& query, bool onlyAtStart) {
  const DialogControls dialog = Dialog(f);
  dialog.EditFind->selectAll();
  QTest::keyClick(dialog.EditFind, Qt::Key_Delete);
  // Key by key; a character beyond the 16-bit range is one key of two units.
  for (qsizetype i = 0; i < query.size(); ++i) {
    const qsizetype units = query[i].isHighSurrogate() && i + 1 < query.size() ? 2 : 1;
    const QString key = query.mid(i, units);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
    QApplication::sendEvent(dialog.EditFind, &press);
    QApplication::sendEvent(dialog.EditFind, &release);
    i += units - 1;
  }
  if (dialog.CheckInBegWord->isChecked() != onlyAtStart) QTest::mouseClick(dialog.CheckInBegWord, Qt::LeftButton);
  if (dialog.BtnFind->isEnabled()) QTest::mouseClick(dialog.BtnFind, Qt::LeftButton);
}

// The first n widgets that take the focus, in tab order from `first`.
inline QList<QWidget*> TabChain(QWidget* first, int n) {
  QList<QWidget*> chain;
  for (QWidget* w = first; chain.size() < n; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus && w->isWindow() == false && !chain.contains(w)) chain << w;
  }
  return chain;
}

// A control shows its whole text and hint: it is at least as large as it asks to be.
inline void ExpectWhole(const QWidget* w, const char* what) {
  const QSize need = w->minimumSizeHint().expandedTo(w->minimumSize());
  EXPECT_GE(w->width(), need.width()) << what;
  EXPECT_GE(w->height(), need.height()) << what;
}

// Inside the window, in its order from the top: the field, the check box,
// the list, then "Искать" left of "Закрыть" at equal width; none overlaps
// another and each shows its whole text.
inline void ExpectStackedWithWholeTexts(const DialogControls& dialog) {
  const QRect client = dialog.window->rect();
  const struct {
    QWidget* w;
    const char* what;
  } rows[] = {{dialog.EditFind, "field"},
              {dialog.CheckInBegWord, "check box"},
              {dialog.SeSkinListBox1, "list"},
              {dialog.BtnFind, "Искать"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_TRUE(client.contains(rows[i].w->geometry())) << rows[i].what;
    ExpectWhole(rows[i].w, rows[i].what);
    if (i > 0) {
      EXPECT_GT(rows[i].w->y(), rows[i - 1].w->geometry().bottom()) << rows[i].what;
    }
  }
  EXPECT_GE(dialog.SeSkinListBox1->height(), 2 * dialog.SeSkinListBox1->fontMetrics().height());
  EXPECT_TRUE(client.contains(dialog.SeSkinBtnCancel->geometry()));
  ExpectWhole(dialog.SeSkinBtnCancel, "Закрыть");
  EXPECT_EQ(dialog.SeSkinBtnCancel->y(), dialog.BtnFind->y());
  EXPECT_GT(dialog.SeSkinBtnCancel->x(), dialog.BtnFind->geometry().right());
  EXPECT_LE(std::abs(dialog.SeSkinBtnCancel->width() - dialog.BtnFind->width()), 1);
  // The field, the check box and the list are as wide as the two buttons.
  for (const QWidget* w : {static_cast<QWidget*>(dialog.EditFind), static_cast<QWidget*>(dialog.SeSkinListBox1)}) {
    EXPECT_EQ(w->x(), dialog.BtnFind->x());
    EXPECT_EQ(w->geometry().right(), dialog.SeSkinBtnCancel->geometry().right());
  }
}

// The text fills the window but for equal margins; "Закрыть" is centred
// below it, whole.
inline void ExpectTextAboveCentredButton(const ArticleControls& article) {
  const QRect client = article.window->rect();
  const QRect text = article.RichEdit1->geometry();
  const QRect button = article.CloseBtn->geometry();
  EXPECT_GT(text.left(), 0);
  EXPECT_EQ(text.left(), client.right() - text.right());
  EXPECT_EQ(text.top(), text.left());
  EXPECT_GT(button.top(), text.bottom());
  EXPECT_TRUE(client.contains(button));
  EXPECT_LE(std::abs(button.center().x() - client.center().x()), 1);
  ExpectWhole(article.CloseBtn, "Закрыть");
  EXPECT_GE(article.CloseBtn->width(), article.CloseBtn->sizeHint().width());
}

inline QStringList ListTexts(const DicListBox& list) {
  QStringList texts;
  for (int r = 0; r < list.count(); ++r) texts << list.LineText(r);
  return texts;
}

inline void ClickRow(FormFixture& f, int row) {
  DicListBox& list = *Dialog(f).SeSkinListBox1;
  ASSERT_LT(row, list.count());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, LineCentre(&list, row));
}

}  // namespace spravka::test
