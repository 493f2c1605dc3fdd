#pragma once

#include <QListWidget>

namespace spravka {

// The book's skinned list box: one selected line that is always the line
// the reader opened. Click comes for a left click on a line, for a left
// drag that ends on another line and whenever a key moves the selection;
// never for a selection made by the program. Other buttons select nothing,
// Ctrl and Shift never deselect, DblClick comes for every left double click
// (on a line or not) and MouseUp after every release, any button.
class SkinListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit SkinListBox(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(SkinListBox)

  // The selected line, or -1.
  int SelectedLine() const;

 Q_SIGNALS:
  void Click();
  void DblClick();
  void MouseUp();

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool leftDown_ = false;          // a left press in the list, not yet released
  bool afterDoubleClick_ = false;  // the press was the second of a double click on the same line
  int lineAtPress_ = -1;
};

}  // namespace spravka
