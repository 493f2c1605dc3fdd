/*
 * Turns the mouse and key handling of QListWidget into two signals. Both event handlers let the
 * base class act first and judge by what came of it: a key by comparing the selection before and
 * after, a mouse release through a flag that is set only while the base class handles it.
 */
#include "crossword/cross_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace spravka {
namespace {

// Every line of the list is 16 pixels high.
class LineHeightDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), CrossListBox::kLineHeight};
  }
};

}  // namespace

CrossListBox::CrossListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setItemDelegate(new LineHeightDelegate(this));
  connect(this, &QListWidget::itemClicked, this, [this] {
    // itemClicked arrives from inside the base class's release handling, while the flag still
    // tells which button it was.
    if (leftRelease_) Q_EMIT Click();
  });
}

int CrossListBox::SelectedLine() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void CrossListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    Q_EMIT EnterPressed();
    return;
  }
  const int before = SelectedLine();
  // With no line selected the arrows start at the first line, not after the
  // line the focus left current.
  if (before < 0 && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    // NoUpdate drops the current line without touching the selection.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  QListWidget::keyPressEvent(event);
  const int after = SelectedLine();
  // A key that leaves the selection where it was, such as Down on the last line, raises nothing.
  if (after >= 0 && after != before) Q_EMIT Click();
}

void CrossListBox::mouseReleaseEvent(QMouseEvent* event) {
  leftRelease_ = event->button() == Qt::LeftButton;
  QListWidget::mouseReleaseEvent(event);
  leftRelease_ = false;
}

}  // namespace spravka
