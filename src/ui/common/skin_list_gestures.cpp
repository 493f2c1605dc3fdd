#include "ui/common/skin_list_gestures.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/common/item_gestures.h"

namespace spravka {

template <class View>
SkinListGestures<View>::SkinListGestures(QWidget* parent) : View(parent) {
  this->setSelectionMode(QAbstractItemView::SingleSelection);
  this->setUniformItemSizes(true);
  this->setDragEnabled(false);
}

template <class View>
int SkinListGestures<View>::SelectedLine() const {
  const QItemSelectionModel* selection = this->selectionModel();
  if (!selection) return -1;
  const QModelIndexList selected = selection->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.front().row();
}

template <class View>
int SkinListGestures<View>::LineAt(const QPoint& point) const {
  const QModelIndex index = this->indexAt(point);
  return index.isValid() ? index.row() : -1;
}

template <class View>
QItemSelectionModel::SelectionFlags SkinListGestures<View>::selectionCommand(const QModelIndex& index,
                                                                             const QEvent* event) const {
  // A click beside the lines, Ctrl+click and Ctrl+Space would take the line
  // away from the page it opened.
  return OpenedItemSelection(View::selectionCommand(index, event), index, event);
}

template <class View>
void SkinListGestures<View>::keyPressEvent(QKeyEvent* event) {
  const int before = SelectedLine();
  // With no line selected the arrows start at the first line, not after the
  // line the focus left current.
  if (before < 0 && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    this->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  View::keyPressEvent(event);
  const int after = SelectedLine();
  if (after >= 0 && after != before) LineClicked();
}

template <class View>
void SkinListGestures<View>::mousePressEvent(QMouseEvent* event) {
  if (TakeOtherButton(event)) return;  // a right or middle click selects nothing
  leftDown_ = true;
  afterDoubleClick_ = false;
  lineAtPress_ = SelectedLine();
  View::mousePressEvent(event);
}

template <class View>
void SkinListGestures<View>::mouseMoveEvent(QMouseEvent* event) {
  // Only a left drag moves the selection; it opens where it is released.
  if (event->buttons() != Qt::NoButton && !leftDown_) {
    event->accept();
    return;
  }
  View::mouseMoveEvent(event);
}

template <class View>
void SkinListGestures<View>::mouseReleaseEvent(QMouseEvent* event) {
  if (TakeOtherButton(event)) {
    Released();
    return;
  }
  const bool pressed = leftDown_;
  const bool secondOfDouble = afterDoubleClick_;
  leftDown_ = false;
  afterDoubleClick_ = false;
  View::mouseReleaseEvent(event);
  const int line = SelectedLine();
  if (pressed && line >= 0) {
    const bool onSelected = LineAt(event->position().toPoint()) == line;
    // The second release of a double click opens nothing more.
    if (line != lineAtPress_ || (onSelected && !secondOfDouble)) LineClicked();
  }
  Released();
}

template <class View>
void SkinListGestures<View>::mouseDoubleClickEvent(QMouseEvent* event) {
  if (TakeOtherButton(event)) return;
  const int under = LineAt(event->position().toPoint());
  const int before = SelectedLine();
  // A second press on another line is a press of its own (the base class
  // passes it to mousePressEvent).
  View::mouseDoubleClickEvent(event);
  leftDown_ = true;
  if (under >= 0 && under == before && SelectedLine() == before) {
    afterDoubleClick_ = true;
    lineAtPress_ = before;
  }
  LineDoubleClicked();
}

template class SkinListGestures<QListView>;

}  // namespace spravka
