#include "ui/common/hit_rows_model.h"

#include "ui/common/text_convert.h"

namespace spravka {

QVariant HitRowsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const int row = index.row();
  if (!index.isValid() || row >= rows_ || row >= hits_.count()) return {};
  const std::int32_t entry = hits_[row];
  if (entry < 0 || static_cast<std::size_t>(entry) >= entries_.size()) return {};
  return RowText(entries_[static_cast<std::size_t>(entry)]);
}

void HitRowsModel::ShowHits() {
  beginResetModel();
  rows_ = hits_.count();
  endResetModel();
}

}  // namespace spravka
