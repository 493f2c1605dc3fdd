#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/book/book_lists.h"

namespace spravka {

// The titles of a book's topics in the collation of the reader's locale,
// ignoring case, as spravka-cli orders them: each topic's place among all
// titles, worked out once (the contents never change while the program
// runs), so that sorting results compares integers.
class TitleOrder final {
 public:
  // titles must outlive the order.
  explicit TitleOrder(const StringList& titles) : titles_(titles) {}

  // Works the places out now, if not yet done.
  void Prepare() {
    if (place_.size() != titles_.size()) Build();
  }
  // Each topic's place; titles the same for the reader share one.
  std::span<const std::int32_t> Places() {
    Prepare();
    return place_;
  }

 private:
  void Build();

  const StringList& titles_;
  std::vector<std::int32_t> place_;  // per topic; titles the same for the reader share one
};

}  // namespace spravka
