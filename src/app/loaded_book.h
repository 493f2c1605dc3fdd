#pragma once

#include <string>
#include <vector>

#include "core/book/book_lists.h"
#include "core/contents/contents_parser.h"

namespace spravka {

// What the window read from the book at start-up, shared by every feature:
// the contents (one entry per line of the contents file; the line number is
// the topic index used everywhere), the dictionary and crossword lists and
// the title the configuration gives.
struct LoadedBook {
  StringList TopicTitles;                // 1251; "" for an empty line
  StringList TopicFiles;                 // 1251, relative to "\Data\Information\"; "" for a folder
  std::vector<ContentsLine> TopicLines;  // the tree's shape: depth, parent, children
  DicLists Dic;
  CrossLists Cross;
  std::string title;  // 1251, from the configuration; "" until it is read
};

}  // namespace spravka
