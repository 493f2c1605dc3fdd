/*
 * Builds an article's path from its name in the list and reads it through the book directory.
 */
#include "core/dictionary/dictionary_article.h"

#include "core/book/data_paths.h"

namespace spravka {

std::string ArticleBookPath(std::string_view name) {
  std::string path(DataPaths::TermDir);
  path.append(name);
  path.append(".txt");
  return path;
}

bool ReadDicArticle(const BookDir& book, const DicLists& lists, std::size_t entry, std::string& text,
                    std::string& error, ReadProblem* why) {
  const std::string_view name = entry < lists.DicFiles.size() ? lists.DicFiles[entry] : std::string_view();
  const std::string bookPath = ArticleBookPath(name);
  auto content = book.Read(bookPath, BookFileKind::Article, why);
  if (!content) {
    // On this path text keeps its earlier content, as it is assigned only after a successful read.
    error = CannotOpenFileMessage(book, bookPath);
    return false;
  }
  text = std::move(*content);
  return true;
}

}  // namespace spravka
