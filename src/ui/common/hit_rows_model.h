#pragma once

#include <QAbstractListModel>
#include <cstdint>

#include "core/book/grow_array.h"
#include "core/book/list_file.h"

namespace spravka {

// The rows of a search's result list: row r shows entry hits[r] of a book
// list, its text made only when the list asks for it (the rows on screen),
// so that a search of a hundred thousand hits neither builds nor frees a
// hundred thousand items. The list and the hits belong to the caller.
class HitRowsModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  HitRowsModel(const ListLines& entries, const GrowList<std::int32_t>& hits, QObject* parent)
      : QAbstractListModel(parent), entries_(entries), hits_(hits) {}
  Q_DISABLE_COPY_MOVE(HitRowsModel)

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex& index, int role) const override;
  // The reader's type-ahead (rows starting with the typed text, any case)
  // compares the entries' bytes instead of making every row's text.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

  // The hits were replaced: every row anew, none selected.
  void ShowHits();

 private:
  const ListLines& entries_;
  const GrowList<std::int32_t>& hits_;
  int rows_ = 0;
};

}  // namespace spravka
