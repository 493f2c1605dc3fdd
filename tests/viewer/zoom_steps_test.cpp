#include "core/page/zoom_steps.h"

#include <gtest/gtest.h>

namespace spravka {
namespace {

TEST(ZoomSteps, MiddleLevelRoundsTowardZero) {
  const struct {
    ZoomRange range;
    int middle;
  } cases[] = {{{0, 4}, 2}, {{0, 3}, 1}, {{1, 3}, 2}, {{0, 10}, 5}, {{-3, 0}, -1}, {{-3, 2}, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MiddleZoomLevel(c.range), c.middle) << c.range.minimum << ".." << c.range.maximum;
  }
}

TEST(ZoomSteps, StepWithinTheRange) {
  const struct {
    ZoomRange range;
    int current;
    int step;
    int level;
    bool in;
    bool out;
  } cases[] = {
      {{0, 4}, 2, 0, 2, true, true},                                     // the first zoom of a run
      {{0, 4}, 2, +1, 3, true, true},  {{0, 4}, 3, +1, 4, false, true},  // the top end disables zoom-in
      {{0, 4}, 4, +1, 4, false, true}, {{0, 4}, 1, -1, 0, true, false},  // the bottom end disables zoom-out
      {{0, 4}, 0, -1, 0, true, false}, {{0, 4}, 0, +1, 1, true, true},   // leaving an end enables its button again
      {{0, 4}, 7, 0, 4, false, true},                                    // a level outside the range is brought back
      {{0, 4}, -3, 0, 0, true, false}, {{1, 3}, 3, +1, 3, false, true}, {{1, 3}, 1, -1, 1, true, false},
      {{5, 3}, 4, 0, 5, false, false},  // crossed ends: the minimum wins, both buttons off
  };
  for (const auto& c : cases) {
    const ZoomStep s = StepZoom(c.range, c.current, c.step);
    const std::string row = std::to_string(c.range.minimum) + ".." + std::to_string(c.range.maximum) + " from " +
                            std::to_string(c.current) + " by " + std::to_string(c.step);
    EXPECT_EQ(s.level, c.level) << row;
    EXPECT_EQ(s.zoomInEnabled, c.in) << row;
    EXPECT_EQ(s.zoomOutEnabled, c.out) << row;
  }
}

}  // namespace
}  // namespace spravka
