/*
 * Scans bytes up to the first non-blank one; an empty text gives false.
 */
#include "core/book/is_non_blank.h"

namespace spravka {

bool IsNonBlank(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b != 0x20 && (b < 0x09 || b > 0x0D)) return true;
  }
  return false;
}

}  // namespace spravka
