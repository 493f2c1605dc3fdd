#pragma once

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace spravka {

class DicListBox;
class DictionaryWindows;

// The dictionary dialog: a query, "only at the start" and the matching
// headwords; a click on one opens its article. Modeless, on top, never
// destroyed before the program ends: closing it hides it. Its size is the
// start size, or what the controls need when their text is larger.
class DictionaryDialog final : public QDialog {
  Q_OBJECT

 public:
  DictionaryDialog(QWidget* parent, DictionaryWindows& windows);
  Q_DISABLE_COPY_MOVE(DictionaryDialog)

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FitToContents();
  void EditFindChange(const QString& text);
  bool EditFindKeyDown(int key);  // true when the key was used
  void EditFindClick();
  void CheckInBegWordEnter();
  void BtnFindClick();
  void SeSkinListBox1Click();
  void SeSkinListBox1DblClick();
  void SeSkinListBox1MouseUp();
  void SeSkinBtnCancelClick();
  bool FormKeyPress(const QKeyEvent& event);  // true when the key was used
  void FormHide();

  DictionaryWindows& windows_;
  QLineEdit* EditFind = nullptr;
  QCheckBox* CheckInBegWord = nullptr;
  DicListBox* SeSkinListBox1 = nullptr;
  QPushButton* BtnFind = nullptr;
  QPushButton* SeSkinBtnCancel = nullptr;
  // A result was just opened by a click; the mouse-up of the same release
  // hands the focus to the article window.
  bool articleFocusPending_ = false;
};

}  // namespace spravka
