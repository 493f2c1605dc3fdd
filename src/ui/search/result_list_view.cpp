/*
 * Selects a line for the program and turns Enter into a signal; a line outside the model leaves
 * the selection alone.
 */
#include "ui/search/result_list_view.h"

#include <QKeyEvent>

namespace spravka {

void ResultListView::SetSelectedLine(int line) {
  if (!model() || line < 0 || line >= model()->rowCount()) return;
  const QModelIndex index = model()->index(line, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void ResultListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Return before the base class, so Enter does nothing else here.
    event->accept();
    Q_EMIT EnterPressed();
    return;
  }
  SkinListGestures<QListView>::keyPressEvent(event);
}

}  // namespace spravka
