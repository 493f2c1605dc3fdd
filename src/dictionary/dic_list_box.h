#pragma once

#include <QListWidget>

namespace spravka {

// The dictionary's result list with the mouse events its dialog reacts to:
// Click and MouseUp come with one release of the left button, in that order
// (MouseUp for any button); DblClick with a double click.
class DicListBox final : public QListWidget {
  Q_OBJECT

 public:
  explicit DicListBox(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(DicListBox)

  // The selected row, or -1.
  int SelectedRow() const;

 Q_SIGNALS:
  void Click();
  void DblClick();
  void MouseUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool doubleClickPress_ = false;
};

}  // namespace spravka
