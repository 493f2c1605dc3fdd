#pragma once

#include <cstddef>
#include <string_view>

namespace spravka::fuzz {

// Takes the first line of the input (without its LF) and leaves the rest;
// the whole input when it holds no LF.
inline std::string_view TakeLine(std::string_view& input) {
  const std::size_t lf = input.find('\n');
  const std::string_view line = input.substr(0, lf);
  input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
  return line;
}

// Takes one byte, 0 when the input is used up.
inline unsigned char TakeByte(std::string_view& input) {
  if (input.empty()) return 0;
  const auto byte = static_cast<unsigned char>(input.front());
  input.remove_prefix(1);
  return byte;
}

// Takes a piece whose length the next two bytes give (little-endian), cut
// to what is left.
inline std::string_view TakePiece(std::string_view& input) {
  const std::size_t low = TakeByte(input);
  const std::size_t length = low | static_cast<std::size_t>(TakeByte(input)) << 8;
  const std::string_view piece = input.substr(0, length);
  input.remove_prefix(piece.size());
  return piece;
}

}  // namespace spravka::fuzz
