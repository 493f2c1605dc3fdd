#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/book/book_dir.h"
#include "core/book/book_lists.h"

namespace spravka {

// The book path of an article: "kaban" -> "\data\Term\kaban.txt".
std::string ArticleBookPath(std::string_view name);

// The article (1251 text, unchanged) of dictionary entry `entry`. On
// failure, error is "Cannot open file <full path>" and `why` says what was
// wrong; an entry that has no file name (the name list is shorter than the
// headword list) reads nothing and gives "List index out of bounds (<entry>)".
bool ReadDicArticle(const BookDir& book, const DicLists& lists, std::size_t entry, std::string& text,
                    std::string& error, ReadProblem* why = nullptr);

}  // namespace spravka
