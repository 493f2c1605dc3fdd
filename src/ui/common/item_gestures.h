#pragma once

#include <QItemSelectionModel>

class QEvent;
class QMouseEvent;

namespace spravka {

// What the lists and the contents tree share: their selection is what the
// reader opened, so it changes only to another item.

// The base view's selection command for the item at index, without the
// changes that would leave nothing selected: a click beside the items
// changes nothing, and a deselecting or toggling Ctrl+click or Ctrl+Space
// selects the item alone.
QItemSelectionModel::SelectionFlags OpenedItemSelection(QItemSelectionModel::SelectionFlags command,
                                                        const QModelIndex& index, const QEvent* event);

// True (and the event accepted) for a press, release or double click of
// another button than the left one, which selects and opens nothing.
bool TakeOtherButton(QMouseEvent* event);

}  // namespace spravka
