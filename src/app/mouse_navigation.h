#pragma once

#include <functional>

class QWidget;

namespace spravka {

// The mouse's Back and Forward buttons anywhere over the window (the page
// included, whatever widget draws it) call back and forward on release.
// The window takes those buttons from its controls, so nothing else walks a
// history of its own with them.
void BindMouseNavigation(QWidget* window, std::function<void()> back, std::function<void()> forward);

}  // namespace spravka
