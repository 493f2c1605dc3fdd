// Opening pages and walking the history: the Navigator decides what an
// opening shows; the window navigates with its follow-up, or does the
// follow-up at once when the page is already on screen.
#include <QSignalBlocker>
#include <QTabWidget>

#include "app/main_window.h"
#include "app/page_marks.h"
#include "ui/common/text_convert.h"
#include "ui/common/tool_button.h"
#include "ui/contents/contents_tab.h"
#include "ui/crossword/crossword_tab.h"
#include "ui/find/find_dialog.h"
#include "ui/find/page_finder.h"
#include "ui/page/page_view.h"
#include "ui/search/search_tab.h"

namespace spravka {

void MainWindow::OpenTopic(int topic, Origin origin, const SearchTab::MarkQuery& query) {
  const auto opening = navigator_.OpenTopic(topic, origin);
  if (!opening) return;  // a folder, an empty line or no such topic
  // A topic already on screen is marked again and keeps the follow-up it was opened with.
  ShowOpening(*opening, AfterLoad{origin, query, {}}, false);
  UpdateNavButtons();
}

void MainWindow::OpenCrossPage(int word, const CrossTarget& target) {
  const Opening opening = navigator_.OpenCrossword(word, target);
  if (opening.load) findDialog_->Finder().ClearBookmark();  // at once: the view empties it only when the load runs
  ShowOpening(opening, AfterLoadOf(opening), true);
  UpdateNavButtons();
}

void MainWindow::GoBack() {
  ReplayHistoryEntry(navigator_.Back());
  UpdateNavButtons();
}

void MainWindow::GoForward() {
  ReplayHistoryEntry(navigator_.Forward());
  UpdateNavButtons();
}

void MainWindow::ReplayHistoryEntry(const std::optional<Opening>& opening) {
  if (!opening) return;
  ShowOpening(*opening, AfterLoadOf(*opening), true);
  // The tab and the line the page was first opened from.
  const int tab = TabOf(opening->origin);
  if (tabs_->currentIndex() != tab) tabs_->setCurrentIndex(tab);
  switch (opening->origin) {
    case Origin::Contents: {
      // The entry is being replayed: its node's selection opens nothing more.
      const QSignalBlocker replaying(contentsTab_);
      contentsTab_->SelectTopicNode(opening->item);
      contentsTab_->setFocus();
      break;
    }
    case Origin::Search:
      searchTab_->SelectSearchResult(opening->item);
      break;
    case Origin::Crossword:
      crosswordTab_->SelectCrossResult(opening->item);
      break;
  }
}

AfterLoad MainWindow::AfterLoadOf(const Opening& opening) const {
  AfterLoad after{opening.origin, {}, opening.locate};
  // A step back to a result is marked with the last search's query.
  if (opening.origin == Origin::Search) after.query = searchTab_->LastQuery();
  return after;
}

void MainWindow::ShowOpening(const Opening& opening, AfterLoad after, bool adopt) {
  if (opening.load) {
    const quint64 ticket = pageView_->Navigate(FromCp1251(opening.path));
    afterLoads_[ticket] = std::move(after);
    return;
  }
  // No document comes: the page on screen is marked now, whatever the origin
  // of a book page, and a crossword page gets its text selected.
  if (opening.origin == Origin::Crossword) {
    LocateText(findDialog_->Finder(), opening.locate);
  } else {
    MarkSearchQuery(*pageView_, searchTab_->LastQuery());
  }
  if (adopt) onScreenAfterLoad_ = std::move(after);
}

void MainWindow::OnDocumentComplete() {
  // Each frame of a frameset completes with the same ticket; a link followed
  // in the page, which the window did not start, carries on the page's follow-up.
  const quint64 ticket = pageView_->DocumentTicket();
  const auto found = afterLoads_.find(ticket);
  if (found != afterLoads_.end()) onScreenAfterLoad_ = std::move(found->second);
  // Every navigation before this document's was overtaken, also by a link the window did not start.
  afterLoads_.erase(afterLoads_.begin(), afterLoads_.upper_bound(ticket));
  if (onScreenAfterLoad_) DoFollowUp(*onScreenAfterLoad_);
}

void MainWindow::DoFollowUp(const AfterLoad& after) {
  switch (after.origin) {
    case Origin::Search:
      MarkSearchQuery(*pageView_, after.query);
      break;
    case Origin::Crossword:
      LocateText(findDialog_->Finder(), after.locate);
      break;
    case Origin::Contents:
      break;
  }
}

std::int32_t MainWindow::FollowUpOrigin() const {
  if (!afterLoads_.empty()) return static_cast<std::int32_t>(afterLoads_.rbegin()->second.origin);
  if (onScreenAfterLoad_) return static_cast<std::int32_t>(onScreenAfterLoad_->origin);
  return 255;
}

void MainWindow::UpdateNavButtons() {
  backButton_->setEnabled(navigator_.History().CanGoBack());
  forwardButton_->setEnabled(navigator_.History().CanGoForward());
}

bool MainWindow::OnScreen(std::string_view path) const {
  // The anchor is a place in the page on screen, not another page.
  const auto location = ToCp1251(pageView_->LocationURL().section(QLatin1Char('#'), 0, 0));
  return location && !LocationDiffers(*location, path);
}

}  // namespace spravka
