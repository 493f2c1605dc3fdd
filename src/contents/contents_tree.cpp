/*
 * A tree widget that answers clicks of the left button only and whose selection a click cannot
 * clear. The mouse handlers drop events of other buttons before QTreeWidget sees them, and
 * selectionCommand corrects what the base class would do to the selection with the rest.
 */
#include "contents/contents_tree.h"

#include <QMouseEvent>

namespace spravka {

ContentsTree::ContentsTree(QWidget* parent) : QTreeWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(false);
}

QItemSelectionModel::SelectionFlags ContentsTree::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  if (event && (event->type() == QEvent::MouseMove || !index.isValid())) return QItemSelectionModel::NoUpdate;
  QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
  // Ctrl+click on the selected row asks for a deselect. Selecting the row again instead keeps it
  // and changes nothing.
  if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
    return index.isValid() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::NoUpdate;
  }
  return command;
}

void ContentsTree::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QTreeWidget::mousePressEvent(event);
}

// In a move event button() is NoButton, so the held buttons have to come from buttons().
void ContentsTree::mouseMoveEvent(QMouseEvent* event) {
  // A held button moves neither the selection nor the current node.
  if (event->buttons() != Qt::NoButton) {
    event->accept();
    return;
  }
  QTreeWidget::mouseMoveEvent(event);
}

void ContentsTree::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QTreeWidget::mouseReleaseEvent(event);
}

void ContentsTree::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QTreeWidget::mouseDoubleClickEvent(event);
}

}  // namespace spravka
