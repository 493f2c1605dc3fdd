/*
 * Routes application events to a handler that can be switched on and off, and turns Qt key events
 * into the codes and modifier bits of the shortcut table. Two filters work side by side: the hook
 * itself sits on the application object between Install and Remove, while a small child object
 * watches the window for activation during the hook's whole life. The two conversion functions at
 * the end keep no state.
 */
#include "app/message_hook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "core/page/shortcut_table.h"

namespace spravka {
namespace {

// Separate from the hook so that activation is still reported while the hook is taken out.
class ActivationFilter final : public QObject {
 public:
  ActivationFilter(QObject* parent, QWidget* window, std::function<void(bool)> handler)
      : QObject(parent), handler_(std::move(handler)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate)
      handler_(true);
    else if (event->type() == QEvent::WindowDeactivate)
      handler_(false);
    // The base class returns false, so the window still gets its activation events.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(bool)> handler_;
};

}  // namespace

MessageHook::MessageHook(QWidget* window, Handler handler, std::function<void(bool)> onActivation)
    : QObject(window), handler_(std::move(handler)) {
  // Owned by the hook through its parent; Qt drops an event filter when the object is destroyed.
  new ActivationFilter(this, window, std::move(onActivation));
}

MessageHook::~MessageHook() { Remove(); }

void MessageHook::Install() {
  if (installed_ || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(this);
  installed_ = true;
}

void MessageHook::Remove() {
  if (!installed_) return;
  // The application object may already be gone when the destructor gets here.
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  installed_ = false;
}

bool MessageHook::eventFilter(QObject* watched, QEvent* event) { return handler_ && handler_(watched, event); }

int VirtualKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    // Keypad 5 gives Numpad0 + 5, while 5 in the main row keeps Qt's code, which is the digit's
    // character code.
    return (event.modifiers() & Qt::KeypadModifier) ? VirtualKey::Numpad0 + (key - Qt::Key_0) : key;
  }
  switch (key) {
    case Qt::Key_Backspace:
      return VirtualKey::Backspace;
    case Qt::Key_Left:
      return VirtualKey::Left;
    case Qt::Key_Up:
      return VirtualKey::Up;
    case Qt::Key_Right:
      return VirtualKey::Right;
    case Qt::Key_Down:
      return VirtualKey::Down;
    case Qt::Key_F3:
      return VirtualKey::F3;
    default:
      break;
  }
  // Qt names a character key by its capital's code point.
  if (key > 0 && key <= 0x10FFFF) return LetterKeyOf(static_cast<char32_t>(key));
  // Qt numbers its non-character keys from 0x01000000, above the last code point, so F1, for one,
  // ends here.
  return 0;
}

int ModifierState(Qt::KeyboardModifiers modifiers) {
  int state = 0;
  if (modifiers & Qt::ShiftModifier) state |= ModifierBit::Shift;
  if (modifiers & Qt::ControlModifier) state |= ModifierBit::Ctrl;
  if (modifiers & Qt::AltModifier) state |= ModifierBit::Alt;
  return state;
}

}  // namespace spravka
