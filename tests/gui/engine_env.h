#pragma once

#include <unistd.h>

#include <cstdlib>

namespace spravka::test {

// The page engine in a test: no GPU (offscreen, Xvfb, CI), and no sandbox
// when the tests run as root, where the engine's sandbox cannot start.
// A value the run already set is kept.
inline void SetEngineEnvironment() {
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage", 0);
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

}  // namespace spravka::test
