#pragma once

#include <functional>

class QLineEdit;

namespace spravka {

// Hands the edit's key presses (the Qt key; true eats the key) and its
// left-button releases to the window's handlers. The filter lives as the
// edit's child and calls them only for those events, which never come while
// the window is being destroyed.
void BindEditKeysAndClicks(QLineEdit* edit, std::function<bool(int key)> keyDown, std::function<void()> click);

}  // namespace spravka
