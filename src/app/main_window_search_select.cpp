// Selecting a line of the full-text results for Back and Forward.
#include <QListWidget>
#include <QTabWidget>

#include "app/main_window.h"

namespace spravka {

void MainWindow::SelectSearchResult(int topic) {
  if (topic < 0) return;
  int line = -1;
  for (std::int32_t i = 0; i < Arrays.SearchHits.count(); ++i) {
    if (Arrays.SearchHits[i].topic == topic) {
      line = i;
      break;
    }
  }
  if (line < 0 || line >= LBGlobalSearch->count()) return;
  if (SeSkinPageControl1->currentIndex() != OriginSearch) SeSkinPageControl1->setCurrentIndex(OriginSearch);
  // Selected by the program: no click, so nothing opens.
  if (LBGlobalSearch->SelectedLine() != line) LBGlobalSearch->setCurrentRow(line);
}

}  // namespace spravka
