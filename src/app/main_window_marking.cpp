// Marking the searched text in the page on screen.
#include <functional>

#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/find/find_dialog.h"
#include "ui/find/page_finder.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"
#include "ui/search/search_tab.h"

namespace spravka {

namespace {

// Paints what find gives over the page on screen, once its text is in.
int Highlight(PageView* view, std::function<std::vector<TextBookmark>()> find) {
  // The marks of an earlier query go first: the page shows this query's only.
  if (!view->TextReady()) {
    view->MarkWhenTextReady(std::move(find));  // the page has just opened: marked once its text is in
    return 0;
  }
  const std::vector<TextBookmark> found = find();
  view->Mark(found);
  return static_cast<int>(found.size());
}

}  // namespace

int MainWindow::HighlightText(const QString& text, bool matchCase, bool wholeWord) {
  if (!PageBodyRange(CppWebBrowser1)) return -1;
  PageView* view = CppWebBrowser1;
  // Marked by the search's own rules, so that the marks are what the list counted.
  return Highlight(view, [view, text, matchCase, wholeWord] {
    return SearchMarks(TextRange::OverPage(view), text, CountOptions{wholeWord, matchCase});
  });
}

void MainWindow::MarkLastSearchQuery() {
  const SearchTab::MarkQuery query = TabGlobSearch->LastQuery();
  if (query.text.isEmpty()) return;
  if (!query.formsMode) {
    HighlightText(query.text, query.matchCase, query.wholeWord);
    return;
  }
  if (!PageBodyRange(CppWebBrowser1)) return;
  PageView* view = CppWebBrowser1;
  // Every form the search counted.
  Highlight(view, [view, forms = query.forms] { return SearchMarks(TextRange::OverPage(view), PreparedQuery(forms)); });
}

int MainWindow::LocateText(const std::string& text) {
  // From the top of the page; the next find in the page goes on from the hit.
  return FormFind->Finder().Locate(FromCp1251(text)) == PageFinder::Result::NoPage ? -1 : 0;
}

}  // namespace spravka
