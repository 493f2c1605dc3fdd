#pragma once

#include <cstdint>
#include <optional>

namespace spravka {

// The progress bar of a search over N topics on a bar W pixels wide: after
// topic i the bar stands at i * W / N, moved only when that has gone half a
// pixel past its last position. After the last topic it stands at
// floor((N - 1) * W / N + 0.5), never quite at W.
class SearchProgress final {
 public:
  SearchProgress(std::int32_t width, std::int32_t topics) : width_(width), topics_(topics) {}

  // The new position after topic i, or nothing when the bar stays.
  std::optional<std::int32_t> After(std::int32_t topic);
  std::int32_t position() const { return last_; }

 private:
  std::int32_t width_;
  std::int32_t topics_;
  std::int32_t last_ = 0;
};

// The results list is repainted during a search at most every 300 ms. Ticks
// are milliseconds in 32 bits; their difference is taken modulo 2^32, so a
// wrap of the counter does no harm.
class RepaintThrottle final {
 public:
  static constexpr std::uint32_t kIntervalMs = 300;
  explicit RepaintThrottle(std::uint32_t startTick) : last_(startTick) {}

  // True when more than 300 ms have passed since the start or the last repaint.
  bool Due(std::uint32_t tick);

 private:
  std::uint32_t last_;
};

// Milliseconds from a steady clock, cut to 32 bits.
std::uint32_t TickCount();

}  // namespace spravka
