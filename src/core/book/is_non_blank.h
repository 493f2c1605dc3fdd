#pragma once

#include <string_view>

namespace spravka {

// True when the text holds a byte other than 0x09-0x0D and 0x20. Every byte
// from 0x80 up, the no-break space 0xA0 included, counts as non-blank.
bool IsNonBlank(std::string_view text);

}  // namespace spravka
