// Opening the page of a crossword result with the word's text located in it.
#include "app/main_window.h"
#include "ui/find/find_dialog.h"
#include "ui/find/page_finder.h"
#include "ui/common/text_convert.h"
#include "core/crossword/cross_page.h"
#include "ui/page/page_view.h"

namespace spravka {

void MainWindow::OpenCrossResult(int line) {
  if (line < 0 || line >= Arrays.CrossHits.count()) return;
  const std::int32_t w = Arrays.CrossHits[line];
  // No page, or lists too short to name one: nothing opens and nothing is recorded.
  const auto target = CrossTargetOf(Cross, w);
  if (!target) return;
  PendingFindText = target->text;
  PendingOrigin = OriginCross;
  if (LocationDiffers(target->pagePath)) {
    // DocumentComplete locates the text once the page has loaded.
    CppWebBrowser1->Navigate(FromCp1251(target->pagePath), PageView::NavNoHistory);
    FormFind->Finder().ClearBookmark();  // at once: the page view empties it only when the navigation runs
  } else {
    LocateText(PendingFindText);
  }
  PushHistory(w, OriginCross);
}

}  // namespace spravka
