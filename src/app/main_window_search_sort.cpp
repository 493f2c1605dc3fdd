// The order of the full-text results: the column buttons and the re-sort.
#include <QListWidget>

#include "app/main_window.h"
#include "core/book/codepage.h"
#include "ui/common/text_convert.h"
#include "core/search/search_order.h"

namespace spravka {

void MainWindow::SortSearchResults(int mode) {
  const int selected = LBGlobalSearch->SelectedLine();
  const std::int32_t keep =
      selected >= 0 && selected < Arrays.SearchHits.count() ? Arrays.SearchHits[selected].topic : -1;

  // Titles are compared in the collation of the reader's locale, ignoring
  // case, as spravka-cli compares them; their sort keys are made once per
  // topic, the contents never changing.
  std::vector<std::optional<QCollatorSortKey>>& keys = Search.TitleKeys;
  if (keys.size() != TopicTitles.size()) keys.assign(TopicTitles.size(), std::nullopt);
  const QLocale locale = QLocale::system();
  QCollator collator{locale};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The C locale's keys are the characters' code points with their case: fold first.
  const bool foldFirst = locale.language() == QLocale::C;
  for (const SearchHit& hit : Arrays.SearchHits) {
    auto& key = keys[static_cast<std::size_t>(hit.topic)];
    if (key) continue;
    const std::string& title = TopicTitles[static_cast<std::size_t>(hit.topic)];
    key = collator.sortKey(FromCp1251(foldFirst ? FoldCase(title) : title));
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

void MainWindow::LBGlobalSearchBtn1MouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  Search.SearchSortMode = NextModeForTitleButton(Search.SearchSortMode);
  SortSearchResults(Search.SearchSortMode);
}

void MainWindow::LBGlobalSearchBtn2MouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  Search.SearchSortMode = NextModeForCountButton(Search.SearchSortMode);
  SortSearchResults(Search.SearchSortMode);
}

}  // namespace spravka
