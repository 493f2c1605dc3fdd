#pragma once

#include <memory>

namespace spravka {

// Switches the keyboard to a Russian, else a Ukrainian, layout.
class KeyboardLayout {
 public:
  virtual ~KeyboardLayout() = default;
  virtual void SelectKeyboardLayout() = 0;
};

// The XKB implementation under X11, a do-nothing one elsewhere.
std::unique_ptr<KeyboardLayout> CreateKeyboardLayout();

}  // namespace spravka
