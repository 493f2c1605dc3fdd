// The order of the full-text results: the column buttons and the re-sort.
#include <QListWidget>

#include "app/Unit1.h"
#include "app/text_convert.h"
#include "search/search_order.h"

namespace spravka {

void TForm1::SortSearchResults(int mode) {
  const int selected = LBGlobalSearch->SelectedLine();
  const std::int32_t keep =
      selected >= 0 && selected < Arrays.SearchHits.count() ? Arrays.SearchHits[selected].topic : -1;

  // Titles are compared as the reader's language orders them, ignoring case;
  // their sort keys are made once, the contents never changing.
  std::vector<std::optional<QCollatorSortKey>>& keys = Search.TitleKeys;
  if (keys.size() != TopicTitles.size()) keys.assign(TopicTitles.size(), std::nullopt);
  QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (const SearchHit& hit : Arrays.SearchHits) {
    auto& key = keys[static_cast<std::size_t>(hit.topic)];
    if (!key) key = collator.sortKey(FromCp1251(TopicTitles[static_cast<std::size_t>(hit.topic)]));
  }
  SortSearchHits(std::span<SearchHit>(Arrays.SearchHits.begin(), Arrays.SearchHits.end()), mode,
                 [&keys](std::int32_t a, std::int32_t b) {
                   return keys[static_cast<std::size_t>(a)]->compare(*keys[static_cast<std::size_t>(b)]);
                 });

  const int lines = std::min(LBGlobalSearch->count(), static_cast<int>(Arrays.SearchHits.count()));
  for (int i = 0; i < lines; ++i) {
    const SearchHit& hit = Arrays.SearchHits[i];
    LBGlobalSearch->item(i)->setText(RowText(TopicTitles[static_cast<std::size_t>(hit.topic)]) + QLatin1Char('\t') +
                                     QString::number(hit.count));
    if (hit.topic == keep) {
      // Selected by the program: no click, so nothing opens.
      LBGlobalSearch->setCurrentRow(i);
      LBGlobalSearch->scrollToItem(LBGlobalSearch->item(i));
    }
  }
}

void TForm1::LBGlobalSearchBtn1MouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  Search.SearchSortMode = NextModeForTitleButton(Search.SearchSortMode);
  SortSearchResults(Search.SearchSortMode);
}

void TForm1::LBGlobalSearchBtn2MouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  Search.SearchSortMode = NextModeForCountButton(Search.SearchSortMode);
  SortSearchResults(Search.SearchSortMode);
}

}  // namespace spravka
