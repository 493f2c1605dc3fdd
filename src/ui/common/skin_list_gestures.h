#pragma once

#include <QItemSelectionModel>
#include <QListView>

class QKeyEvent;
class QMouseEvent;

namespace spravka {

// The gestures of the book's skinned lists, a QListView on a model of its own: one selected line that is always the
// line the reader opened. LineClicked comes for a left click on a line, for a left drag that ends on another line and
// whenever a key moves the selection; never for a selection made by the program. Other buttons select nothing, Ctrl and
// Shift never deselect, LineDoubleClicked comes for every left double click (on a line or not) and Released after every
// release, any button.
template <class View>
class SkinListGestures : public View {
 public:
  explicit SkinListGestures(QWidget* parent);

  // The selected line, or -1.
  int SelectedLine() const;

 protected:
  // The derived list raises its signals from these.
  virtual void LineClicked() = 0;
  virtual void LineDoubleClicked() = 0;
  virtual void Released() = 0;

  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int LineAt(const QPoint& point) const;

  bool leftDown_ = false;          // a left press in the list, not yet released
  bool afterDoubleClick_ = false;  // the press was the second of a double click on the same line
  int lineAtPress_ = -1;
};

extern template class SkinListGestures<QListView>;

}  // namespace spravka
