#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/book/book_dir.h"

namespace spravka::cli {

// " (not a regular file)" and the like after a message that names a file;
// nothing for a file that is simply missing or was read.
std::string Why(ReadProblem problem, BookFileKind kind);

// One check of a book; it appends a line per problem found (UTF-8). A line
// that starts with kNote is said but is no fault of the book.
inline constexpr std::string_view kNote = "note: ";
using BookCheck = void (*)(const BookDir& book, std::vector<std::string>& problems);

void CheckConfig(const BookDir& book, std::vector<std::string>& problems);
void CheckLists(const BookDir& book, std::vector<std::string>& problems);
// The contents file reads without complaints and every page it names exists.
void CheckContents(const BookDir& book, std::vector<std::string>& problems);
// Every headword has a file name and a readable article.
void CheckDicArticles(const BookDir& book, std::vector<std::string>& problems);
// Every page named in page.cd exists under \data\page\ (once per missing page).
void CheckCrossPages(const BookDir& book, std::vector<std::string>& problems);
// The skin, when there is one, is a regular file that can be read.
void CheckSkin(const BookDir& book, std::vector<std::string>& problems);
// Every picture a page of the contents shows, when it is there, is a regular file that can be read.
void CheckPictures(const BookDir& book, std::vector<std::string>& problems);

}  // namespace spravka::cli
