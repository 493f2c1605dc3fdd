/*
 * Builds reproducible headwords by joining random syllables from a fixed table and capitalising
 * the first letter. The table is made once; a seeded generator passed by reference makes all the
 * choices, so the order of the draws fixes the list.
 */
#include "dic_words.h"

#include <iterator>
#include <random>
#include <string>

#include "core/book/codepage.h"

namespace spravka::bench {
namespace {

// Syllables in 1251, small letters; a headword starts with a capital.
const StringList& Syllables() {
  // 21 onsets, 9 vowels and 9 codas give 1701 entries. The coda "" is listed three times so that a
  // third of the syllables end in their vowel. Each has a vowel, so none is empty.
  static const StringList syllables = [] {
    StringList list;
    const char* consonants[] = {"б", "в", "г", "д", "ж", "з", "к", "л", "м", "н", "п",
                                "р", "с", "т", "ф", "х", "ц", "ч", "ш", "щ", ""};
    const char* vowels[] = {"а", "о", "у", "ы", "и", "е", "ё", "я", "ю"};
    const char* codas[] = {"", "", "", "р", "н", "с", "й", "к", "ль"};
    for (const char* c : consonants) {
      for (const char* v : vowels) {
        for (const char* k : codas) list.push_back(*Utf8ToCp1251(std::string(c) + v + k));
      }
    }
    return list;
  }();
  return syllables;
}

std::string Word(std::mt19937& random) {
  const StringList& syllables = Syllables();
  const int count = 2 + static_cast<int>(random() % 4);
  std::string word;
  for (int i = 0; i < count; ++i) word += syllables[random() % syllables.size()];
  return word;
}

}  // namespace

StringList GenerateHeadwords(std::size_t count, std::uint32_t seed) {
  // mt19937's raw output is the same everywhere; the std distributions are not.
  std::mt19937 random(seed);
  const unsigned char* fold = FoldCaseTable1251();
  unsigned char upper[256];
  for (int b = 0; b < 256; ++b) upper[b] = static_cast<unsigned char>(b);
  // Inverts the fold table: if 0xC0 folds to 0xE0, upper takes 0xE0 back to 0xC0. Running
  // downwards lets the lowest byte win where several fold to one.
  for (int b = 255; b >= 0; --b) {
    if (fold[b] != b) upper[fold[b]] = static_cast<unsigned char>(b);
  }
  StringList headwords;
  headwords.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string headword = Word(random);
    if (random() % 8 == 0) headword += ' ' + Word(random);
    headword[0] = static_cast<char>(upper[static_cast<unsigned char>(headword[0])]);
    headwords.push_back(std::move(headword));
  }
  return headwords;
}

}  // namespace spravka::bench
