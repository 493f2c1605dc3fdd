#pragma once

#include <QListWidget>

namespace spravka {

// The crossword result list. Like the book's skinned list box it raises
// Click for a left click on a line and whenever a key moves the selection,
// never for a selection made by the program; Enter raises EnterPressed, which
// the window treats as a press of its default button.
class CrossListBox final : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kLineHeight = 16;

  explicit CrossListBox(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(CrossListBox)

  // The selected line, or -1.
  int SelectedLine() const;

 Q_SIGNALS:
  void Click();
  void EnterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool leftRelease_ = false;
};

}  // namespace spravka
