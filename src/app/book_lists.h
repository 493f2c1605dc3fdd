#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/book_dir.h"

namespace spravka {

using StringList = std::vector<std::string>;

// The dictionary's parallel lists: headwords and their article file names.
struct DicLists {
  StringList DicWords;
  StringList DicFiles;
};

// The crossword's parallel lists: words, texts to locate, page names.
struct CrossLists {
  StringList CrossWords;
  StringList CrossTexts;
  StringList CrossPages;
};

// Loads one list file. On failure the list is left empty, the message names
// the file ("Cannot open file /book/data/Cfg/Lb.bs") and `why` says what was wrong.
bool LoadListFile(const BookDir& book, std::string_view bookPath, StringList& list, std::string& error,
                  ReadProblem* why = nullptr);

std::string CannotOpenFileMessage(const BookDir& book, std::string_view bookPath);

// Load in the book's order and stop at the first file that cannot be read;
// lists loaded before it stay filled.
bool LoadDicLists(const BookDir& book, DicLists& lists, std::string& error);
bool LoadCrossLists(const BookDir& book, CrossLists& lists, std::string& error);

}  // namespace spravka
