#include "ui/contents/contents_tree.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "ui/common/item_gestures.h"
#include "ui/common/title_tip.h"

namespace spravka {
namespace {

// Draws the rows as the default delegate does, and tells whether a row's
// text fits the room the style gives it.
class TopicDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool TextCut(QStyleOptionViewItem option, const QModelIndex& index, const QRect& shown) const {
    initStyleOption(&option, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The style draws the text inside its rectangle less a margin either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget)
                           .adjusted(margin, 0, -margin, 0)
                           .intersected(shown);
    return QFontMetrics(option.font).horizontalAdvance(option.text) > text.width();
  }
};

}  // namespace

QVariant TopicItem::data(int column, int role) const {
  if (column == 0 && (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)) {
    const auto* tree = dynamic_cast<const ContentsTree*>(treeWidget());
    if (!tree || !tree->TitleCut(this)) return {};
    const QString title = text(0);
    return role == Qt::ToolTipRole ? WholeTitleTip(title) : title;
  }
  return QTreeWidgetItem::data(column, role);
}

bool ContentsTree::TitleCut(const QTreeWidgetItem* node) const {
  const auto* delegate = dynamic_cast<const TopicDelegate*>(itemDelegate());
  const QModelIndex index = node ? indexFromItem(node) : QModelIndex();
  if (!delegate || !index.isValid()) return false;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  if (!option.rect.isValid() || !option.rect.intersects(viewport()->rect())) return false;
  return delegate->TextCut(option, index, viewport()->rect());
}

ContentsTree::ContentsTree(QWidget* parent) : QTreeWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(false);
  setItemDelegate(new TopicDelegate(this));
  KeepSelectionShown();
}

void ContentsTree::KeepSelectionShown() {
  QPalette colours = palette();
  const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
  const QColor highlightedText = colours.color(QPalette::Active, QPalette::HighlightedText);
  // This test also ends a loop: setPalette below raises another PaletteChange, which calls this
  // method again, and the second pass finds equal colours and returns.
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
  // The base class's answer is only the starting point; OpenedItemSelection has the last word on
  // the flags.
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
