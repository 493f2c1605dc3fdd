#pragma once

#include <cstdint>

#include "core/book/grow_array.h"

namespace spravka {

// How a page was opened; also the index of the left tab it came from.
enum OpenOrigin : std::int32_t {
  OriginContents = 0,
  OriginSearch = 1,
  OriginCross = 2,
};

// Item index (topic or crossword word) and the origin it was opened from.
struct HistoryEntry {
  std::int32_t index = 0;
  std::int32_t origin = OriginContents;
};

struct SearchHit {
  std::int32_t topic = 0;
  std::int32_t count = 0;
};

// The navigation history's storage: a growable array the history walks over.
struct WorkingArrays {
  GrowArray<HistoryEntry> NavHistory{200};
};

}  // namespace spravka
