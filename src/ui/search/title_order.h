#pragma once

#include <cstdint>
#include <vector>

#include "core/book/book_lists.h"

namespace spravka {

// The titles of a book's topics in the collation of the reader's locale,
// ignoring case, as spravka-cli orders them: each topic's place among all
// titles, worked out once (the contents never change while the program
// runs), so that sorting results compares two integers.
class TitleOrder final {
 public:
  // titles must outlive the order.
  explicit TitleOrder(const StringList& titles) : titles_(titles) {}

  // Works the places out now, if not yet done.
  void Prepare() {
    if (place_.size() != titles_.size()) Build();
  }
  // < 0, 0 (the same title for the reader) or > 0; the places are made at the first call.
  int Compare(std::int32_t topicA, std::int32_t topicB) {
    Prepare();
    const std::int32_t a = place_[static_cast<std::size_t>(topicA)];
    const std::int32_t b = place_[static_cast<std::size_t>(topicB)];
    return a < b ? -1 : (a > b ? 1 : 0);
  }

 private:
  void Build();

  const StringList& titles_;
  std::vector<std::int32_t> place_;  // per topic; titles the same for the reader share one
};

}  // namespace spravka
