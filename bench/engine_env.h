#pragma once

#include <unistd.h>

#include <cstdlib>

namespace spravka::bench {

// Before the QApplication: no window system unless one was asked for, and
// the engine's sandbox off when running as root, which it refuses.
inline void UseOffscreenEngine() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

}  // namespace spravka::bench
