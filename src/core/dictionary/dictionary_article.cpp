#include "core/dictionary/dictionary_article.h"

#include <string>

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
  // A headword without a file name has no article: reading "\data\Term\.txt" would show another file's text.
  if (entry >= lists.DicFiles.size()) {
    error = "List index out of bounds (" + std::to_string(entry) + ")";
    return false;
  }
  const std::string bookPath = ArticleBookPath(lists.DicFiles[entry]);
  auto content = book.Read(bookPath, BookFileKind::Article, why);
  if (!content) {
    error = CannotOpenFileMessage(book, bookPath);
    return false;
  }
  text = std::move(*content);
  return true;
}

}  // namespace spravka
