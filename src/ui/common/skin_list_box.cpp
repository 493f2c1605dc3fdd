#include "ui/common/skin_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/common/item_gestures.h"

namespace spravka {

SkinListBox::SkinListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setDragEnabled(false);
}

int SkinListBox::SelectedLine() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

QItemSelectionModel::SelectionFlags SkinListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  // A click beside the lines, Ctrl+click and Ctrl+Space would take the line
  // away from the page it opened.
  return OpenedItemSelection(QListWidget::selectionCommand(index, event), index, event);
}

void SkinListBox::keyPressEvent(QKeyEvent* event) {
  const int before = SelectedLine();
  // With no line selected the arrows start at the first line, not after the
  // line the focus left current.
  if (before < 0 && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  QListWidget::keyPressEvent(event);
  const int after = SelectedLine();
  if (after >= 0 && after != before) Q_EMIT Click();
}

void SkinListBox::mousePressEvent(QMouseEvent* event) {
  if (TakeOtherButton(event)) return;  // a right or middle click selects nothing
  leftDown_ = true;
  afterDoubleClick_ = false;
  lineAtPress_ = SelectedLine();
  QListWidget::mousePressEvent(event);
}

void SkinListBox::mouseMoveEvent(QMouseEvent* event) {
  // Only a left drag moves the selection; it opens where it is released.
  if (event->buttons() != Qt::NoButton && !leftDown_) {
    event->accept();
    return;
  }
  QListWidget::mouseMoveEvent(event);
}

void SkinListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (TakeOtherButton(event)) {
    Q_EMIT MouseUp();
    return;
  }
  const bool pressed = leftDown_;
  const bool secondOfDouble = afterDoubleClick_;
  leftDown_ = false;
  afterDoubleClick_ = false;
  QListWidget::mouseReleaseEvent(event);
  const int line = SelectedLine();
  if (pressed && line >= 0) {
    const QListWidgetItem* under = itemAt(event->position().toPoint());
    const bool onSelected = under && row(under) == line;
    // The second release of a double click opens nothing more.
    if (line != lineAtPress_ || (onSelected && !secondOfDouble)) Q_EMIT Click();
  }
  Q_EMIT MouseUp();
}

void SkinListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (TakeOtherButton(event)) return;
  const QListWidgetItem* under = itemAt(event->position().toPoint());
  const int before = SelectedLine();
  // A second press on another line is a press of its own (the base class
  // passes it to mousePressEvent).
  QListWidget::mouseDoubleClickEvent(event);
  leftDown_ = true;
  if (under && row(under) == before && SelectedLine() == before) {
    afterDoubleClick_ = true;
    lineAtPress_ = before;
  }
  Q_EMIT DblClick();
}

}  // namespace spravka
