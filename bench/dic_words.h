#pragma once

#include <cstddef>
#include <cstdint>

#include "core/book/book_lists.h"

namespace spravka::bench {

// A reproducible dictionary headword list in 1251: words of two to five
// Cyrillic syllables with a capital first letter, one in eight a compound of
// two words ("Хорзер шенук").
StringList GenerateHeadwords(std::size_t count, std::uint32_t seed = 20240612);

}  // namespace spravka::bench
