#include "ui/crossword/cross_list_box.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace spravka {
namespace {

// Every line of the list is 16 pixels high, or as high as a larger font needs.
class LineHeightDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), CrossListBox::LineHeight(option.fontMetrics)};
  }
};

}  // namespace

int CrossListBox::LineHeight(const QFontMetrics& metrics) { return std::max(kLineHeight, metrics.height() + 2); }

CrossListBox::CrossListBox(QWidget* parent) : SkinListBox(parent) { setItemDelegate(new LineHeightDelegate(this)); }

void CrossListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    Q_EMIT EnterPressed();
    return;
  }
  SkinListBox::keyPressEvent(event);
}

}  // namespace spravka
