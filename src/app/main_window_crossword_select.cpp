// Selecting a line of the crossword results for Back and Forward.
#include <QTabWidget>

#include "app/main_window.h"

namespace spravka {

void MainWindow::SelectCrossResult(int word) {
  if (word < 0) return;
  const GrowList<std::int32_t>& hits = Arrays.CrossHits;
  std::int32_t line = 0;
  while (line < hits.count() && hits[line] != word) ++line;
  if (line == hits.count()) return;
  if (SeSkinPageControl1->currentIndex() != OriginCross) SeSkinPageControl1->setCurrentIndex(OriginCross);
  // A selection by the program raises no Click, so nothing opens again.
  if (LBKrswrd->SelectedLine() != line) LBKrswrd->setCurrentRow(line);
}

}  // namespace spravka
