// Marking the searched text in the page on screen.
#include "app/main_window.h"
#include "ui/find/find_dialog.h"
#include "ui/find/page_finder.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"
#include "ui/search/search_tab.h"

namespace spravka {

int MainWindow::HighlightText(const QString& text, bool matchCase, bool wholeWord) {
  if (!PageBodyRange(CppWebBrowser1)) return -1;
  PageView* view = CppWebBrowser1;
  auto find = [view, text, matchCase, wholeWord] {
    // Marked by the search's own rules, so that the marks are what the list counted.
    return SearchMarks(TextRange::OverPage(view), text, CountOptions{wholeWord, matchCase});
  };
  // The marks of an earlier query go first: the page shows this query's only.
  if (!view->TextReady()) {
    view->MarkWhenTextReady(find);  // the page has just opened: marked once its text is in
    return 0;
  }
  const std::vector<TextBookmark> found = find();
  view->Mark(found);
  return static_cast<int>(found.size());
}

void MainWindow::MarkLastSearchQuery() {
  const SearchTab::MarkQuery query = TabGlobSearch->LastQuery();
  if (!query.text.isEmpty()) HighlightText(query.text, query.matchCase, query.wholeWord);
}

int MainWindow::LocateText(const std::string& text) {
  // From the top of the page; the next find in the page goes on from the hit.
  return FormFind->Finder().Locate(FromCp1251(text)) == PageFinder::Result::NoPage ? -1 : 0;
}

}  // namespace spravka
