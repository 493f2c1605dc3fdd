/*
 * Maps a list file into memory, or reads it into a string when it cannot be resolved or mapped,
 * and points the view at the text.
 */
#include "cli/list_text.h"

namespace spravka::cli {

bool ListText::Load(const CommandMessages& messages, const BookDir& book, std::string_view bookPath) {
  if (const auto path = book.Resolve(bookPath); path && mapped_.Open(*path, kMaxMappedBytes)) {
    view_ = mapped_.view();
    return true;
  }
  // A failed mapping gives no message, because reading may still succeed.
  read_ = ReadListFile(messages, book, bookPath);
  if (!read_) return false;
  view_ = *read_;
  return true;
}

}  // namespace spravka::cli
