#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/gui_support.h"  // also shows texts in failed expectations
#include "support/temp_book.h"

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

// Runs start, which begins a navigation, and waits until its page is complete.
bool WaitForPage(TForm1& form, const std::function<void()>& start);

}  // namespace spravka::test
