#pragma once

#include <optional>
#include <string>
#include <vector>

namespace spravka {

// What must hold before the viewer makes its application object, checked
// while a clear line of our own can still be said instead of the page
// engine's or Qt's own failure.

// The page engine's sandbox is off: --no-sandbox was given, or the engine's
// own QTWEBENGINE_DISABLE_SANDBOX or a --no-sandbox in
// QTWEBENGINE_CHROMIUM_FLAGS turns it off.
bool SandboxOff(bool noSandboxOption);

// The line that refuses to run as root with the sandbox on (the engine's
// sandbox cannot run as root); nullopt for another user or with it off.
std::optional<std::string> RootRefusal(bool runsAsRoot, bool sandboxOff);

// Whether a window can be shown. argv holds Qt's options still (-platform,
// -display). A display is probed as Qt would open it: an X server
// (-display, else DISPLAY), a Wayland compositor (WAYLAND_DISPLAY, under
// XDG_RUNTIME_DIR unless absolute). A platform that draws without one
// (offscreen, vnc...) is taken as it is.
struct DisplayCheck {
  std::string problem;   // why no window can open, empty when one can
  std::string platform;  // with no platform chosen: the one that answered ("xcb", "wayland")
};
DisplayCheck CheckDisplay(const std::vector<std::string>& argv);
// The same with it said whether this Qt has a Wayland platform plugin.
DisplayCheck CheckDisplay(const std::vector<std::string>& argv, bool hasWaylandPlugin);

}  // namespace spravka
