#include "ui/contents/contents_tree.h"

#include <QMouseEvent>

#include "ui/common/item_gestures.h"

namespace spravka {

ContentsTree::ContentsTree(QWidget* parent) : QTreeWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(false);
  KeepSelectionShown();
}

void ContentsTree::KeepSelectionShown() {
  QPalette colours = palette();
  const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
  const QColor highlightedText = colours.color(QPalette::Active, QPalette::HighlightedText);
  if (colours.color(QPalette::Inactive, QPalette::Highlight) == highlight &&
      colours.color(QPalette::Inactive, QPalette::HighlightedText) == highlightedText) {
    return;
  }
  colours.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText, highlightedText);
  setPalette(colours);
}

void ContentsTree::changeEvent(QEvent* event) {
  QTreeWidget::changeEvent(event);
  // A new application palette brings new active colours; the inactive ones follow.
  if (event->type() == QEvent::PaletteChange) KeepSelectionShown();
}

QItemSelectionModel::SelectionFlags ContentsTree::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  // A drag does not walk the selection over the rows it passes.
  if (event && event->type() == QEvent::MouseMove) return QItemSelectionModel::NoUpdate;
  return OpenedItemSelection(QTreeWidget::selectionCommand(index, event), index, event);
}

void ContentsTree::mousePressEvent(QMouseEvent* event) {
  if (TakeOtherButton(event)) return;
  // The row itself, not its arrow: the arrow only opens or closes the node.
  const QPoint at = event->position().toPoint();
  QTreeWidgetItem* node = itemAt(at);
  const bool again = node && node->isSelected() && visualItemRect(node).contains(at);
  QTreeWidget::mousePressEvent(event);
  if (again && node->isSelected()) Q_EMIT selectedNodePressed(node);
}

void ContentsTree::mouseMoveEvent(QMouseEvent* event) {
  // A held button moves neither the selection nor the current node.
  if (event->buttons() != Qt::NoButton) {
    event->accept();
    return;
  }
  QTreeWidget::mouseMoveEvent(event);
}

void ContentsTree::mouseReleaseEvent(QMouseEvent* event) {
  if (!TakeOtherButton(event)) QTreeWidget::mouseReleaseEvent(event);
}

void ContentsTree::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!TakeOtherButton(event)) QTreeWidget::mouseDoubleClickEvent(event);
}

}  // namespace spravka
