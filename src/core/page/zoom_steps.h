#pragma once

namespace spravka {

// The zoom levels a page view offers, smallest text first.
struct ZoomRange {
  int minimum = 0;
  int maximum = 0;
};

// The level a first zoom starts from: the middle, rounded toward zero
// (2 for 0..4).
int MiddleZoomLevel(ZoomRange range);

// The outcome of one zoom step: the level to set and whether the zoom-in and
// zoom-out buttons stay enabled.
struct ZoomStep {
  int level = 0;
  bool zoomInEnabled = false;
  bool zoomOutEnabled = false;
};

// current + step, held to the range (first to the maximum, then to the
// minimum). Example: range 0..4, current 3, step +1 -> level 4, zoom-in off.
ZoomStep StepZoom(ZoomRange range, int current, int step);

}  // namespace spravka
