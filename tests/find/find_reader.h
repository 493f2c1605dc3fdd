#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "gui/gui_support.h"
#include "ui/find/find_dialog.h"
#include "ui/find/page_finder.h"

namespace spravka::test {

// The find dialog as the reader drives it: the toolbar's "Поиск" opens it,
// the options are clicked, the text is typed over the old one, "Найти" is pressed.
class FindReader final {
 public:
  explicit FindReader(QWidget& form) : form_(form) {}

  FindDialog* dialog() { return test::Find<FindDialog>(form_, "FormFind"); }
  template <class T = QWidget>
  T* control(const char* name) {
    return test::Find<T>(*dialog(), name);
  }

  // Clicks "Поиск" unless the dialog is shown already.
  void Open() {
    if (!dialog()->isVisible()) QTest::mouseClick(test::Find<QToolButton>(form_, "SeSkinBtnFind"), Qt::LeftButton);
  }

  void SetText(const QString& text) {
    auto* edit = control<QLineEdit>("EditFind");
    if (edit->text() == text) return;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      TypeText(edit, text);
    }
  }
  void SetCheck(const char* name, bool checked) {
    auto* box = control<QCheckBox>(name);
    if (box->isChecked() != checked) QTest::mouseClick(box, Qt::LeftButton);
  }
  void SetUpward(bool upward) {
    QTest::mouseClick(control<QRadioButton>(upward ? "RadioUp" : "RadioDown"), Qt::LeftButton);
  }

  // One "Найти" with these options.
  void Find(const QString& text, bool upward = false, bool wholeWord = false, bool matchCase = false) {
    Open();
    SetText(text);
    SetCheck("SeSkinCheckBoxWord", wholeWord);
    SetCheck("SeSkinCheckBoxRegister", matchCase);
    SetUpward(upward);
    QTest::mouseClick(control<QPushButton>("BtnFind"), Qt::LeftButton);
  }

  // Where the next find goes on from; empty when it covers the whole page.
  TextBookmark Bookmark() { return dialog()->Finder().Bookmark(); }

 private:
  QWidget& form_;
};

}  // namespace spravka::test
