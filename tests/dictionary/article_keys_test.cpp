// Enter in the article window: the text view takes it; only Enter on a
// control that takes no Enter presses "Закрыть".
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "gui/reader_book.h"
#include "ui/dictionary/dic_list_box.h"

namespace spravka {
namespace {

using namespace spravka::test;

// One article window serves all the cases: each opens the article by a click, sends one key to its
// target and compares the window's visibility with staysOpen.
TEST(ArticleKeys, EnterInTheTextKeepsTheWindowAndEnterOnCloseClosesIt) {
  TempBook book = ReaderBook();
  FormFixture f(book.root());
  f.Show();
  QTest::mouseClick(Named<QToolButton>(&f.form(), "BtnDic"), Qt::LeftButton);
  auto* dialog = Named<QDialog>(&f.form(), "FormDic");
  auto* edit = Named<QLineEdit>(dialog, "EditFind");
  auto* list = Named<DicListBox>(dialog, "SeSkinListBox1");
  auto* window = Named<QDialog>(&f.form(), "FormDicShow");
  auto* text = Named<QPlainTextEdit>(window, "RichEdit1");
  auto* close = Named<QPushButton>(window, "CloseBtn");
  TypeText(edit, QStringLiteral("кот"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(list->count(), 1);

  const struct {
    const char* what;
    QWidget* target;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool staysOpen;
  } cases[] = {
      {"Return in the text", text, Qt::Key_Return, {}, true},
      {"Enter of the keypad in the text", text, Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Ctrl+Return in the text", text, Qt::Key_Return, Qt::ControlModifier, true},
      {"Return on Закрыть", close, Qt::Key_Return, {}, false},
      {"Escape in the text", text, Qt::Key_Escape, {}, false},
  };
  for (const auto& c : cases) {
    // Opens the article again for each case, since a key that closes the window leaves it hidden
    // for the next one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, LineCentre(list, 0));
    ASSERT_TRUE(window->isVisible()) << c.what;
    // Taken after the click and before the key, so a difference at the end can come only from the
    // key.
    const QString article = text->toPlainText();
    // The window is made active first, because a widget gets the keyboard focus only in the active
    // window.
    QApplication::setActiveWindow(window);
    c.target->setFocus();
    QTest::keyClick(c.target, c.key, c.modifiers);
    EXPECT_EQ(window->isVisible(), c.staysOpen) << c.what;
    EXPECT_EQ(text->toPlainText(), article) << c.what;  // read-only: Enter adds no line
  }
}

}  // namespace
}  // namespace spravka
