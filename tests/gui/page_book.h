#pragma once

#include <QPoint>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

#include "gui/gui_support.h"  // also shows texts in failed expectations
#include "support/temp_book.h"

namespace spravka {
class PageView;
}

namespace spravka::test {

// Texts in UTF-8; the files are written in 1251.
struct BookPage {
  std::string title;
  std::string html;
};
struct CrossPage {
  std::string word;  // the line of the word list
  std::string text;  // the text to locate in the page
  std::string page;  // the page's file name without ".htm"
  std::string html;
};

// A book whose topic 0 is a folder, so that nothing opens at start, and whose
// topics 1..N are the pages, in "\Data\Information\p<k>.htm".
TempBook PageBook(const std::vector<BookPage>& pages, const std::vector<CrossPage>& cross = {});

// The point of the view over the second character of the first occurrence
// of text in the page on screen; (-1, -1) when it is not there.
QPoint PagePointOf(PageView& view, const QString& text);
// A left click at a point of the page, as the reader makes it, once the page
// takes input.
void ClickInPage(PageView& view, QPoint at);
// The result of a script run in the page's own world, once it is there.
QVariant RunInPage(PageView& view, const QString& script);

// Runs start, which begins a navigation, and waits until its page is complete.
bool WaitForPage(QWidget& form, const std::function<void()>& start);

}  // namespace spravka::test
