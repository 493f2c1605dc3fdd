/*
 * Narrows what mouse and keyboard gestures may do to a selection, so that an opened item stays
 * selected until another replaces it.
 */
#include "ui/common/item_gestures.h"

#include <QMouseEvent>

namespace spravka {

QItemSelectionModel::SelectionFlags OpenedItemSelection(QItemSelectionModel::SelectionFlags command,
                                                        const QModelIndex& index, const QEvent* event) {
  const bool deselects = command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
  // Without an item, a command survives only if it came with no event and does not deselect: a
  // bare Clear from code still works.
  if (!index.isValid()) return event || deselects ? QItemSelectionModel::NoUpdate : command;
  return deselects ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : command;
}

bool TakeOtherButton(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) return false;
  event->accept();
  return true;
}

}  // namespace spravka
