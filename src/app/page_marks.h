#pragma once

#include <QString>
#include <string>

#include "ui/search/search_tab.h"

namespace spravka {

class PageFinder;
class PageView;

// Paints every occurrence of text red in the page on screen, by the search's
// own rules, so that the marks are what the results list counted. The marks
// of an earlier query go first. Returns the number marked (0 while the page's
// text is still coming: it is marked once it is in), -1 without a page.
int HighlightText(PageView& view, const QString& text, bool matchCase, bool wholeWord);
// The same for a search's query: its text, or in the word-forms mode every
// form the search counted. Nothing for an empty query.
void MarkSearchQuery(PageView& view, const SearchTab::MarkQuery& query);
// Selects the first occurrence from the top of the page (any case, parts of
// words too); the next find in the page goes on from it. 0 when it ran, -1
// without a page. text is 1251.
int LocateText(PageFinder& finder, const std::string& text);

}  // namespace spravka
