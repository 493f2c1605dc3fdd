/*
 * Serves the list its rows straight from the hits and titles, bounded by shown_, so hits appended
 * meanwhile stay unseen until ShowNewHits announces them.
 */
#include "ui/search/search_result_model.h"

#include <algorithm>

#include "ui/common/text_convert.h"

namespace spravka {

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  if (role != Qt::DisplayRole) return describer_ ? describer_(index.row(), role) : QVariant();
  const SearchHit& hit = hits_[index.row()];
  return RowText(titles_[static_cast<std::size_t>(hit.topic)]) + QLatin1Char('\t') + QString::number(hit.count);
}

void SearchResultModel::Clear() {
  beginResetModel();
  shown_ = 0;
  endResetModel();
}

void SearchResultModel::ShowNewHits() {
  const std::int32_t total = hits_.count();
  if (total <= shown_) return;
  // Both row numbers are inclusive: with 50 shown of 80, rows 50 to 79 are announced.
  beginInsertRows(QModelIndex(), shown_, total - 1);
  shown_ = total;
  endInsertRows();
}

void SearchResultModel::Reordered() {
  // The selection stays on its row number and does not follow its hit.
  if (shown_ > 0) Q_EMIT dataChanged(index(0), index(shown_ - 1), {Qt::DisplayRole});
}

}  // namespace spravka
