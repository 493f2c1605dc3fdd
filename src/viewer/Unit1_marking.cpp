// Marking the searched text in the page on screen.
#include "app/Unit1.h"
#include "app/text_convert.h"
#include "viewer/page_view.h"
#include "viewer/text_range.h"

namespace spravka {

int TForm1::HighlightText(const QString& text, bool matchCase, bool wholeWord) {
  if (!PageBodyRange(CppWebBrowser1)) return -1;
  PageView* view = CppWebBrowser1;
  auto find = [view, text, matchCase, wholeWord] {
    std::vector<TextBookmark> found;
    if (ToCp1251(text).has_value()) {  // a character the book cannot hold matches nothing
      found = FindEach(TextRange::OverPage(view), text, TextFindOptions{false, wholeWord, matchCase});
    }
    return found;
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

int TForm1::LocateText(const std::string& text) {
  FindBookmark.clear();  // from the top of the page, whatever a find left
  return FindInPage(FromCp1251(text), false, false, false, false);
}

}  // namespace spravka
