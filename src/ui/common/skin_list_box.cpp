/*
 * Ties the list view to a row model over the caller's entries and hits, and ignores line numbers
 * outside the model's rows.
 */
#include "ui/common/skin_list_box.h"

#include "ui/common/hit_rows_model.h"

namespace spravka {

SkinListBox::SkinListBox(QWidget* parent) : SkinListGestures<QListView>(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void SkinListBox::SetRows(const ListLines& entries, const GrowList<std::int32_t>& hits) {
  QAbstractItemModel* old = model();
  rows_ = new HitRowsModel(entries, hits, this);
  setModel(rows_);
  // The view does not delete a model it is given, so the replaced one goes here, once the view has
  // left it.
  if (old && old->parent() == this) delete old;
}

void SkinListBox::ShowHits() {
  if (rows_) rows_->ShowHits();
}

QString SkinListBox::LineText(int line) const {
  if (line < 0 || line >= count()) return {};
  return model()->index(line, 0).data(Qt::DisplayRole).toString();
}

void SkinListBox::SetSelectedLine(int line) {
  if (line < 0 || line >= count()) return;
  selectionModel()->setCurrentIndex(model()->index(line, 0), QItemSelectionModel::ClearAndSelect);
}

}  // namespace spravka
