#pragma once

#include <memory>

#include <QDialog>

#include "ui/find/page_finder.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace spravka {

class WordForms;

class PageFinder;
class PageView;
class SkinMessage;

// The find dialog "Поиск текста": a small window on top of its owner that
// finds its text in the page on screen, one occurrence per "Найти".
// Created hidden; closing it only hides it, and it keeps its text, options
// and direction for the next time. Whoever shows it follows shownChanged
// (the toolbar's "Поиск" button stays down while it is shown).
class FindDialog final : public QDialog {
  Q_OBJECT

 public:
  // The end of the page is told through `messages`.
  FindDialog(PageView& page, const SkinMessage& messages, QWidget* owner);
  Q_DISABLE_COPY_MOVE(FindDialog)

  // Shows the dialog at the bottom-left corner of the owner's window, wherever
  // it was dragged before, and gives it the keyboard; or hides it.
  void SetShown(bool show);

  // The find in the page the dialog drives; others locate texts through it,
  // so that the next "Найти" goes on from what they found.
  PageFinder& Finder() { return *finder_; }

  // The last "Найти" once more, downward or upward; false when there was none.
  bool RepeatLastFind(bool backward);

 Q_SIGNALS:
  // The dialog was shown by SetShown(true), or hidden in any way.
  void shownChanged(bool shown);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Find();
  void ReportFind(PageFinder::Result result);
  void CloseOnEscape(char16_t key);
  void RefreshOnShow();
  void FocusFindEdit();
  void ReportHidden();
  void ToggleDirectionSkin();
  void FindTextChanged(const QString& text);
  void PrepareForms(bool on);
  void SelectFindText();
  void RepaintFindEdit();
  bool FindKeyDown(int key);  // true when the key was used up
  TextFindOptions Options() const;
  // The forms of the text's words in the word-forms mode; nullptr outside it
  // and for a text without a word.
  std::shared_ptr<const FormsQuery> FormsOf(const QString& text);
  void FindLast(const TextFindOptions& options);
  void ShowFoundCount();  // "Найдено: N" for the text and options as they are now

  const SkinMessage& messages_;
  PageView& page_;
  PageFinder* finder_ = nullptr;
  bool searched_ = false;  // "Найти" was pressed: F3 may repeat it
  QString lastText_;
  TextFindOptions lastOptions_;
  bool lastInFormsMode_ = false;
  std::shared_ptr<const FormsQuery> lastForms_;

  QLabel* findLabel_ = nullptr;
  QLineEdit* findEdit_ = nullptr;
  QCheckBox* wholeWordBox_ = nullptr;
  QCheckBox* matchCaseBox_ = nullptr;
  QCheckBox* formsBox_ = nullptr;
  std::shared_ptr<const WordForms> dictionary_;  // read at the first forms find
  QGroupBox* directionBox_ = nullptr;
  QRadioButton* upButton_ = nullptr;
  QRadioButton* downButton_ = nullptr;
  QPushButton* findButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QLabel* foundLabel_ = nullptr;
};

}  // namespace spravka
