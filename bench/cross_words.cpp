#include "cross_words.h"

#include <random>

namespace spravka::bench {

StringList GenerateCrossWords(std::size_t count, std::uint32_t seed) {
  // mt19937's raw output is the same everywhere; the std distributions are not.
  std::mt19937 random(seed);
  // Lengths weighted towards the usual 4 to 9 letters.
  static constexpr int kLengths[] = {2, 3, 3, 4, 4, 4, 5, 5, 5,  5,  6,  6,  6,  6,  7,
                                     7, 7, 7, 8, 8, 8, 9, 9, 10, 10, 11, 12, 13, 14, 15};
  constexpr std::uint32_t kLetters = 33;  // А..Я and Ё
  StringList words;
  words.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int length = kLengths[random() % std::size(kLengths)];
    const bool small = random() % 10 == 0;
    std::string word;
    for (int j = 0; j < length; ++j) {
      const std::uint32_t letter = random() % kLetters;
      unsigned char byte = letter == 32 ? 0xA8 : static_cast<unsigned char>(0xC0 + letter);  // Ё is 0xA8
      if (small) byte = byte == 0xA8 ? 0xB8 : static_cast<unsigned char>(byte + 0x20);
      word += static_cast<char>(byte);
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string JoinCrLf(const StringList& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace spravka::bench
