// Back and Forward: walking the history without recording.
#include <QCheckBox>
#include <QSignalBlocker>
#include <QTabWidget>

#include "app/main_window.h"
#include "core/book/data_paths.h"
#include "ui/common/text_convert.h"
#include "ui/contents/contents_tab.h"
#include "ui/crossword/crossword_tab.h"
#include "ui/page/page_view.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

// Entry k of a list, or "" outside it.
const std::string& EntryOrEmpty(const StringList& list, std::int32_t k) {
  // Being static, the fallback outlives the call, so a reference to it can be returned just like
  // one to a list entry.
  static const std::string empty;
  return k >= 0 && static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)] : empty;
}

}  // namespace

void MainWindow::GoBack() {
  // The history moves first, because the replay reads its current entry; when there is no step to
  // take, the page stays and only the buttons are refreshed.
  if (History.Back()) ReplayHistoryEntry();
  UpdateNavButtons();
}

void MainWindow::GoForward() {
  if (History.Forward()) ReplayHistoryEntry();
  UpdateNavButtons();
}

void MainWindow::SeSkinBtnBackMouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) GoBack();
}

void MainWindow::SeSkinBtnForwardMouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) GoForward();
}

// Shows the entry the history now stands on and pushes nothing, so walking back and forth adds no
// entries.
void MainWindow::ReplayHistoryEntry() {
  const auto entry = History.Current();
  if (!entry) return;
  const std::int32_t k = entry->index;
  const std::int32_t o = entry->origin;
  PendingOrigin = static_cast<std::uint8_t>(o);

  if (o == OriginContents || o == OriginSearch) {
    const std::string& file = EntryOrEmpty(TopicFiles, k);
    if (file.empty()) return;
    const std::string path = std::string(DataPaths::Information) + file;
    // The comparison leaves out the anchor, so a place further down the same page counts as on
    // screen; no load follows then, and the marking is done here at once.
    if (LocationDiffers(path)) {
      CppWebBrowser1->Navigate(FromCp1251(path));
    } else {
      MarkLastSearchQuery();
    }
    // Origin values double as tab indexes, so the order of the tabs and these constants must
    // agree.
    if (SeSkinPageControl1->currentIndex() != o) SeSkinPageControl1->setCurrentIndex(o);
    if (o == OriginContents) {
      // The entry is being replayed: its node's selection opens nothing more.
      const QSignalBlocker replaying(TabMain);
      TabMain->SelectTopicNode(k);
      TabMain->setFocus();
    } else {
      TabGlobSearch->SelectSearchResult(k);
    }
    return;
  }

  if (o == OriginCross) {
    // Both parallel lists must hold the entry: a short page list names no page.
    const std::string file(Cross.CrossPages.AtOrEmpty(k));
    // With five texts, k = 5 is refused; a negative k turns into a huge unsigned value and is
    // refused too.
    if (file.empty() || static_cast<std::size_t>(k) >= Cross.CrossTexts.size()) return;
    const std::string path = std::string(DataPaths::CrossPageDir) + file + ".htm";
    PendingOrigin = OriginCross;
    // Stored before navigating, since a page still to be loaded can be searched for the text only
    // later.
    PendingFindText = std::string(Cross.CrossTexts[static_cast<std::size_t>(k)]);
    if (LocationDiffers(path))
      CppWebBrowser1->Navigate(FromCp1251(path));
    else
      LocateText(PendingFindText);
    if (SeSkinPageControl1->currentIndex() != OriginCross) SeSkinPageControl1->setCurrentIndex(OriginCross);
    // The entry holds the word's number, not its line in the results.
    CrossTab->SelectCrossResult(k);
  }
}

}  // namespace spravka
