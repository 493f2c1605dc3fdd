#pragma once

namespace spravka {

// The page engine hands a screen reader only an empty document unless its
// renderer keeps an accessibility tree, which costs memory and time on every
// page: it is turned on only for a reader who uses assistive technology.

// Assistive technology is in use: Qt's accessibility is active or told to
// stay on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), or the desktop's accessibility
// bus says that a screen reader or other assistive technology is enabled.
bool AssistiveTechnologyActive();

// Adds --force-renderer-accessibility to the engine's flags when assistive
// technology is active. The engine reads its flags when it starts, so this
// is called once the application object is made, before any page view exists.
void ForceRendererAccessibilityWhenAssisted();

}  // namespace spravka
