// Marking the searched text in the page on screen.
#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"
#include "ui/search/search_tab.h"

namespace spravka {

int MainWindow::HighlightText(const QString& text, bool matchCase, bool wholeWord) {
  std::optional<TextRange> range = PageBodyRange(CppWebBrowser1);
  if (!range) return -1;
  // The marks of an earlier query go first: the page shows this query's only.
  std::vector<TextBookmark> found;
  if (ToCp1251(text).has_value()) {  // a character the book cannot hold matches nothing
    found = FindEach(*range, text, TextFindOptions{false, wholeWord, matchCase});
  }
  CppWebBrowser1->Mark(found);
  return static_cast<int>(found.size());
}

void MainWindow::MarkLastSearchQuery() {
  const SearchTab::MarkQuery query = TabGlobSearch->LastQuery();
  if (!query.text.isEmpty()) HighlightText(query.text, query.matchCase, query.wholeWord);
}

int MainWindow::LocateText(const std::string& text) {
  FindBookmark.clear();  // from the top of the page, whatever a find left
  return FindInPage(FromCp1251(text), false, false, false, false);
}

}  // namespace spravka
