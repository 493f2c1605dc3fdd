/*
 * Shows the search results and tells their model which lines are drawn cut. setModel gives the
 * model a callback into this view; Describe answers it by asking the delegate through TitleCut and
 * returning the whole title if it is cut.
 */
#include "ui/search/result_list_view.h"

#include <QKeyEvent>

#include "ui/common/title_tip.h"
#include "ui/search/search_result_delegate.h"
#include "ui/search/search_result_model.h"

namespace spravka {

ResultListView::~ResultListView() {
  // The callback captures this view, so a model that outlives the view must lose it. A model
  // destroyed earlier reads as null here.
  if (described_) described_->SetDescriber({});
}

void ResultListView::setModel(QAbstractItemModel* model) {
  if (described_) described_->SetDescriber({});
  // A model of another class gives null and simply gets no describer.
  described_ = qobject_cast<SearchResultModel*>(model);
  if (described_) described_->SetDescriber([this](int line, int role) { return Describe(line, role); });
  SkinListGestures<QListView>::setModel(model);
}

void ResultListView::SetSelectedLine(int line) {
  if (!model() || line < 0 || line >= model()->rowCount()) return;
  const QModelIndex index = model()->index(line, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

QString ResultListView::LineTitle(int line) const {
  if (!model() || line < 0 || line >= model()->rowCount()) return {};
  const QString text = model()->index(line, 0).data(Qt::DisplayRole).toString();
  // The title is what stands before the first tab: "Title\tmore" gives "Title".
  return text.section(QLatin1Char('\t'), 0, 0);
}

bool ResultListView::TitleCut(int line) const {
  const auto* delegate = dynamic_cast<const SearchResultDelegate*>(itemDelegate());
  if (!delegate || !model() || line < 0 || line >= model()->rowCount()) return false;
  const QModelIndex index = model()->index(line, 0);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  if (!option.rect.isValid() || !option.rect.intersects(viewport()->rect())) return false;
  return delegate->TitleCut(option, index);
}

QVariant ResultListView::Describe(int line, int role) const {
  if (role != Qt::ToolTipRole && role != Qt::AccessibleDescriptionRole) return {};
  if (!TitleCut(line)) return {};
  const QString title = LineTitle(line);
  return role == Qt::ToolTipRole ? WholeTitleTip(title) : title;
}

void ResultListView::keyPressEvent(QKeyEvent* event) {
  // Qt has separate codes for the main Return key and the keypad's Enter. Returning early keeps
  // the base list from acting on either.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    Q_EMIT EnterPressed();
    return;
  }
  SkinListGestures<QListView>::keyPressEvent(event);
}

}  // namespace spravka
