/*
 * Paces a search's display updates: each class keeps the last value it let through and measures
 * the next call against it.
 */
#include "core/search/search_progress.h"

#include <chrono>
#include <cmath>

namespace spravka {

std::optional<std::int32_t> SearchProgress::After(std::int32_t topic) {
  if (topics_ <= 0) return std::nullopt;
  const double x = static_cast<double>(topic) * width_ / topics_;
  if (x - last_ < 0.5) return std::nullopt;
  // Halves round away from zero: at width 100 with 400 topics, topic 2 gives 0.5 and moves the bar
  // to 1.
  last_ = static_cast<std::int32_t>(std::lround(x));
  return last_;
}

bool RepaintThrottle::Due(std::uint32_t tick) {
  // A refused tick leaves last_ alone, so short gaps add up until they pass the interval.
  if (static_cast<std::uint32_t>(tick - last_) <= kIntervalMs) return false;
  last_ = tick;
  return true;
}

std::uint32_t TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace spravka
