#pragma once

#include <chrono>
#include <cstdint>
#include <future>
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
  ~TitleOrder();
  TitleOrder(const TitleOrder&) = delete;
  TitleOrder& operator=(const TitleOrder&) = delete;

  // Starts working the places out on a thread of its own, if not yet done
  // or begun: the first search goes on meanwhile.
  void PrepareInBackground();
  // Waits at most timeout for the thread; true when none is left working.
  bool WaitFor(std::chrono::milliseconds timeout);
  // Each topic's place; titles the same for the reader share one. Works
  // them out (or waits for them) first.
  std::span<const std::int32_t> Places();

 private:
  static std::vector<std::int32_t> Build(const StringList& titles);

  const StringList& titles_;
  std::future<std::vector<std::int32_t>> pending_;
  std::vector<std::int32_t> place_;  // per topic; titles the same for the reader share one
};

}  // namespace spravka
