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
  void FindTextChanged(const QString& text);
  bool FindKeyDown(int key);  // true when the key was used
  void RepaintFindEdit();
  void PassFocusToFindEdit();
  void Search();
  void ShowChosenArticle();
  void RaiseArticleAfterClick();
  bool CloseOnEscape(const QKeyEvent& event);  // true when the key was used
  void ReportHidden();

  DictionaryWindows& windows_;
  QLineEdit* findEdit_ = nullptr;
  QCheckBox* atStartBox_ = nullptr;
  DicListBox* headwordList_ = nullptr;
  QPushButton* findButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  // A result was just opened by a click; the mouse-up of the same release
  // hands the focus to the article window.
  bool articleFocusPending_ = false;
};

}  // namespace spravka
