#include "core/page/zoom_steps.h"

namespace spravka {

int MiddleZoomLevel(ZoomRange range) {
  // Computed in long long: the ends of a reported range may be far apart.
  return static_cast<int>((static_cast<long long>(range.minimum) + range.maximum) / 2);
}

ZoomStep StepZoom(ZoomRange range, int current, int step) {
  long long level = static_cast<long long>(current) + step;
  if (level >= range.maximum) level = range.maximum;
  if (level <= range.minimum) level = range.minimum;
  ZoomStep result;
  result.level = static_cast<int>(level);
  result.zoomInEnabled = result.level < range.maximum;
  result.zoomOutEnabled = result.level > range.minimum;
  return result;
}

}  // namespace spravka
