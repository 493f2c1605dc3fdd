#pragma once

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace spravka {

class DicListBox;
class MainWindow;

// The dictionary dialog: a query, "only at the start" and the matching
// headwords; a click on one opens its article. Modeless, on top, never
// destroyed before the program ends: closing it hides it.
class DictionaryDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit DictionaryDialog(MainWindow& form1);
  Q_DISABLE_COPY_MOVE(DictionaryDialog)

  QLineEdit* EditFind = nullptr;
  QCheckBox* CheckInBegWord = nullptr;
  DicListBox* SeSkinListBox1 = nullptr;
  QPushButton* BtnFind = nullptr;
  QPushButton* SeSkinBtnCancel = nullptr;

  // A result was just opened by a click; the mouse-up of the same release
  // hands the focus to the article window.
  int ArticleFocusPending = 0;

  void EditFindChange(const QString& text);
  bool EditFindKeyDown(const QKeyEvent& event);  // true when the key was used
  void EditFindClick();
  void CheckInBegWordEnter();
  void BtnFindClick();
  void SeSkinListBox1Click();
  void SeSkinListBox1DblClick();
  void SeSkinListBox1MouseUp();
  void SeSkinBtnCancelClick();
  bool FormKeyPress(const QKeyEvent& event);  // true when the key was used
  void FormHide();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  MainWindow& form1_;
};

}  // namespace spravka
