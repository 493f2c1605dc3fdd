#pragma once

#include <string>

#include "core/book/book_dir.h"

namespace spravka {

// "\Data\Shared\config.ini", section "Information": "value" is the book's
// title, "id" its product id. A file that cannot be read (missing, not a
// regular file, unreadable, too large) reads as empty keys; `problem` says why.
struct BookConfig {
  std::string bookTitle;  // 1251
  std::string productId;  // 1251
  ReadProblem problem = ReadProblem::None;

  bool IsValid() const { return !bookTitle.empty() && !productId.empty(); }
};

BookConfig ReadBookConfig(const BookDir& book);

// The text of the configuration error box (UTF-8).
inline constexpr const char* kConfigErrorText = "Ошибка в конфигурационном файле \\Data\\shared\\config.ini";

}  // namespace spravka
