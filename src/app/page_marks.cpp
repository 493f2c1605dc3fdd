/*
 * Finds the places to mark in the open page and hands them to the page view, at once or when the
 * page's text has arrived. Both marking functions first make sure there is a page body, then pass
 * a search to one shared helper. Locating a text goes through the page finder instead and paints
 * nothing.
 */
#include "app/page_marks.h"

#include <functional>
#include <vector>

#include "ui/common/text_convert.h"
#include "ui/find/page_finder.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"

namespace spravka {
namespace {

int Highlight(PageView& view, std::function<std::vector<TextBookmark>()> find) {
  if (!view.TextReady()) {
    view.MarkWhenTextReady(std::move(find));  // the page has just opened: marked once its text is in
    return 0;
  }
  const std::vector<TextBookmark> found = find();
  view.Mark(found);
  return static_cast<int>(found.size());
}

}  // namespace

int HighlightText(PageView& view, const QString& text, bool matchCase, bool wholeWord) {
  if (!PageBodyRange(&view)) return -1;
  PageView* page = &view;
  // Everything but the page is captured by value, because the search may run after this call has
  // returned.
  return Highlight(view, [page, text, matchCase, wholeWord] {
    return SearchMarks(TextRange::OverPage(page), text, CountOptions{wholeWord, matchCase});
  });
}

void MarkSearchQuery(PageView& view, const SearchTab::MarkQuery& query) {
  if (query.text.isEmpty()) return;
  if (!query.formsMode) {
    HighlightText(view, query.text, query.matchCase, query.wholeWord);
    return;
  }
  if (!PageBodyRange(&view)) return;
  PageView* page = &view;
  Highlight(view, [page, forms = query.forms] { return SearchMarks(TextRange::OverPage(page), PreparedQuery(forms)); });
}

int LocateText(PageFinder& finder, const std::string& text) {
  // A text that is not found still gives 0; only a missing page gives -1.
  return finder.Locate(FromCp1251(text)) == PageFinder::Result::NoPage ? -1 : 0;
}

}  // namespace spravka
