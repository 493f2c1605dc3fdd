#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <functional>

#include "core/book/book_lists.h"
#include "core/book/grow_array.h"
#include "core/book/working_arrays.h"

namespace spravka {

// The lines of the results list, "title TAB count", made from the search's
// hits only when the list asks for one (the lines on screen), so that a
// search of 20,000 results neither builds nor frees 20,000 items. The hits
// and titles are the tab's own; the model shows the first shownCount() hits.
class SearchResultModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  SearchResultModel(const GrowList<SearchHit>& hits, const StringList& titles, QObject* parent)
      : QAbstractListModel(parent), hits_(hits), titles_(titles) {}
  Q_DISABLE_COPY_MOVE(SearchResultModel)

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : shown_; }
  QVariant data(const QModelIndex& index, int role) const override;

  // What a line shows beyond its text (a tooltip, a description), asked of
  // the list that draws it: role -> value for line, or nothing.
  using Describer = std::function<QVariant(int line, int role)>;
  void SetDescriber(Describer describer) { describer_ = std::move(describer); }

  std::int32_t shownCount() const { return shown_; }
  // No lines: before the hits are cleared for a new search.
  void Clear();
  // Shows the hits added since the last call.
  void ShowNewHits();
  // The hits shown were reordered in place: every line may read otherwise.
  void Reordered();

 private:
  const GrowList<SearchHit>& hits_;
  const StringList& titles_;
  std::int32_t shown_ = 0;
  Describer describer_;
};

}  // namespace spravka
