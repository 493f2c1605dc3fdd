/*
 * Fills a BookConfig from the book's ini file; when the read fails, problem holds the reason and
 * the keys are not looked up.
 */
#include "core/book/book_config.h"

#include "core/book/data_paths.h"
#include "core/book/ini_file.h"

namespace spravka {

BookConfig ReadBookConfig(const BookDir& book) {
  BookConfig config;
  const auto text = book.Read(DataPaths::Config, BookFileKind::Config, &config.problem);
  if (!text) return config;
  const IniFile ini = IniFile::Parse(*text);
  config.bookTitle = ini.Value("Information", "value");
  config.productId = ini.Value("Information", "id");
  return config;
}

}  // namespace spravka
