#pragma once

#include <string>

#include "core/history/navigator.h"
#include "ui/search/search_tab.h"

namespace spravka {

// What a navigation does once its document is complete, carried with it
// under its ticket: a search result gets the query it was found by in red,
// a crossword page the word's text selected, a contents page nothing.
struct AfterLoad {
  Origin origin = Origin::Contents;
  SearchTab::MarkQuery query;  // Search: the query with the options it ran with
  std::string locate;          // Crossword: the text to select, 1251
};

}  // namespace spravka
