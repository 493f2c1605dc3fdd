#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/book/book_lists.h"

namespace spravka::bench {

// A reproducible crossword word list in 1251: Cyrillic words of 2 to 15
// letters, most in capitals as books keep them, one in ten in small letters.
StringList GenerateCrossWords(std::size_t count, std::uint32_t seed = 20240611);

// The list as cross.cd holds it: one word per line, CR LF.
std::string JoinCrLf(const StringList& lines);

}  // namespace spravka::bench
