/*
 * Checks two helpers that limit redrawing during a search: one reports a progress position only
 * when it has changed, the other lets a repaint through only after enough time. Both remember
 * their last report, so calls must come in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/search/search_progress.h"

namespace spravka {
namespace {

TEST(SearchProgress, MovesByHalfAPixelAndStopsShortOfTheEnd) {
  struct Row {
    std::int32_t width;
    std::int32_t topics;
  };
  for (const Row row : {Row{233, 7}, Row{233, 2000}, Row{10, 3}, Row{100, 1}, Row{0, 5}}) {
    SearchProgress progress(row.width, row.topics);
    std::int32_t shown = 0;
    std::int32_t moves = 0;
    for (std::int32_t i = 0; i < row.topics; ++i) {
      if (const auto position = progress.After(i)) {
        EXPECT_GT(*position, shown);
        shown = *position;
        ++moves;
      }
      // The exact place may lead the shown one by half a pixel; the tiny extra absorbs
      // floating-point rounding.
      EXPECT_LE(std::fabs(static_cast<double>(i) * row.width / row.topics - shown), 0.5 + 1e-9);
    }
    // The last topic, not the full width, sets the end: for 233 and 7 it is 6 * 233 / 7 = 199.7,
    // shown as 200.
    const auto last = static_cast<std::int32_t>(static_cast<double>(row.topics - 1) * row.width / row.topics + 0.5);
    EXPECT_EQ(shown, last) << row.width << "/" << row.topics;
    EXPECT_LE(moves, row.width);
  }
}

TEST(SearchProgress, SetsOnlyWhenMoved) {
  SearchProgress progress(4, 8);  // x = i / 2
  std::vector<std::int32_t> set;
  for (std::int32_t i = 0; i < 8; ++i) {
    if (const auto p = progress.After(i)) set.push_back(*p);
  }
  // x: 0, .5, 1, 1.5, 2, 2.5, 3, 3.5 -> set at .5 (to 1), 1.5 (to 2), 2.5 (to 3), 3.5 (to 4)
  EXPECT_EQ(set, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

// Nothing can be divided among zero topics, so no position is reported.
TEST(SearchProgress, NoTopics) {
  SearchProgress progress(100, 0);
  EXPECT_FALSE(progress.After(0));
  EXPECT_EQ(progress.position(), 0);
}

// Exactly 300 is not enough. A granted repaint restarts the wait: after 1301, 1500 is too early
// and 1602 is due.
TEST(RepaintThrottle, MoreThan300MsAndWrapSafe) {
  struct Row {
    std::uint32_t start;
    std::vector<std::uint32_t> ticks;
    std::vector<bool> due;
  };
  const Row rows[] = {
      {1000, {1100, 1300, 1301, 1500, 1602}, {false, false, true, false, true}},
      {0xFFFFFF00u, {0xFFFFFFF0u, 0x00000030u}, {false, true}},  // the counter wraps
      {5, {5, 305, 306}, {false, false, true}},
  };
  for (const Row& row : rows) {
    RepaintThrottle throttle(row.start);
    for (std::size_t i = 0; i < row.ticks.size(); ++i) EXPECT_EQ(throttle.Due(row.ticks[i]), row.due[i]) << i;
  }
}

}  // namespace
}  // namespace spravka
