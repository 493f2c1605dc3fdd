/*
 * Sorts mouse events into clicks and double clicks with one flag. A double click on a row comes as
 * press, release, double click, release, and so raises Click, MouseUp, DblClick, MouseUp.
 */
#include "dictionary/dic_list_box.h"

#include <QMouseEvent>

namespace spravka {

DicListBox::DicListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
}

int DicListBox::SelectedRow() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void DicListBox::mousePressEvent(QMouseEvent* event) {
  // A new press starts afresh, even if the release of an earlier double click never arrived.
  doubleClickPress_ = false;
  QListWidget::mousePressEvent(event);
}

void DicListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  doubleClickPress_ = true;
  QListWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) Q_EMIT DblClick();
}

void DicListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // The release that ends a double click has had its DblClick already.
  if (event->button() == Qt::LeftButton && !doubleClickPress_) Q_EMIT Click();
  doubleClickPress_ = false;
  Q_EMIT MouseUp();
}

}  // namespace spravka
