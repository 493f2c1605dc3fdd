#pragma once

#include <cstdint>
#include <string_view>

#include "app/book_lists.h"
#include "app/grow_array.h"

namespace spravka {

// Fills hits with the index of every word that matches the pattern, in file
// order, and returns their number. A '+' in the pattern stands for exactly one
// byte of any value; every other byte must equal the word's byte at that place
// once both are case-folded, and the lengths must be equal. Blanks in the
// pattern are ordinary characters. A blank pattern returns -1 and leaves hits
// as they were.
// FindCrossWords("к+т", {"кот", "крот", "КИТ", "кт"}, hits) -> 2, hits = {0, 2}
std::int32_t FindCrossWords(std::string_view pattern, const StringList& words, GrowList<std::int32_t>& hits);

}  // namespace spravka
