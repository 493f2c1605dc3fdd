#pragma once

#include <memory>

namespace spravka {

// Switches the keyboard to a Russian, else a Ukrainian, layout while the
// program's windows are active; the reader's own layout comes back when
// they lose the focus and when the program ends.
class KeyboardLayout {
 public:
  virtual ~KeyboardLayout() = default;
  virtual void SelectKeyboardLayout() = 0;
};

// The XKB implementation under X11, a do-nothing one elsewhere. The XKB one
// follows the application's active state; it gives the reader's layout back
// when destroyed, so it must go before the QGuiApplication.
std::unique_ptr<KeyboardLayout> CreateKeyboardLayout();

}  // namespace spravka
