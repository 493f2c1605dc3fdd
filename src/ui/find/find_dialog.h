#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace spravka {

class MainWindow;

// The find dialog "Поиск текста": a small window on top of the main window
// that finds its text in the page on screen, one occurrence per "Найти".
// Created hidden at start-up; closing it only hides it, and it keeps its
// text, options and direction for the next time.
class FindDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit FindDialog(MainWindow& owner);
  Q_DISABLE_COPY_MOVE(FindDialog)

  QLabel* SeSkinLabel1 = nullptr;
  QLineEdit* EditFind = nullptr;
  QCheckBox* SeSkinCheckBoxWord = nullptr;
  QCheckBox* SeSkinCheckBoxRegister = nullptr;
  QGroupBox* SeSkinGroupBox1 = nullptr;
  QRadioButton* RadioUp = nullptr;
  QRadioButton* RadioDown = nullptr;
  QPushButton* BtnFind = nullptr;
  QPushButton* SeSkinBtnCancel = nullptr;

  // Handlers.
  void BtnFindClick();
  void SeSkinBtnCancelClick();
  void FormKeyPress(char16_t key);
  void FormShow();
  void FormActivate();
  void FormHide();
  void FormDblClick();
  void EditFindChange(const QString& text);
  void EditFindEnter();
  void EditFindClick();
  // True when the key was used up.
  bool EditFindKeyDown(int key);

  // The group box "Направление" is drawn by the skin.
  bool GroupBoxSkinned() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainWindow& owner_;
};

}  // namespace spravka
