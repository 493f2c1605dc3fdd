#pragma once

#include <cstddef>
#include <string_view>

namespace spravka {

// The first of the bytes a or b in text at or after from, or npos; 16 bytes
// a step where SSE2 is. Lines are split by it ('\r', '\n').
//   FindEitherByte("ab\r\ncd", 0, '\r', '\n') -> 2
std::size_t FindEitherByte(std::string_view text, std::size_t from, char a, char b);

// How many times byte occurs in text; 16 bytes a step where SSE2 is.
std::size_t CountByte(std::string_view text, char byte);

}  // namespace spravka
