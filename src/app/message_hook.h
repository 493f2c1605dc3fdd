#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace spravka {

// An application-wide event filter that can be put in and taken out: while
// installed, the handler sees every event of the application before its
// receiver does, and returning true keeps the event from the receiver.
// onActivation(true) runs when the window becomes the active window,
// onActivation(false) when it stops being it. Deleting the hook ends both.
class MessageHook final : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<bool(QObject* receiver, QEvent* event)>;

  MessageHook(QWidget* window, Handler handler, std::function<void(bool)> onActivation);
  ~MessageHook() override;
  Q_DISABLE_COPY_MOVE(MessageHook)

  void Install();
  void Remove();
  bool Installed() const { return installed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler handler_;
  bool installed_ = false;
};

// The key code of a key event as the shortcut table names keys (see
// shortcut_table.h); 0 for a key it does not name.
int VirtualKeyCode(const QKeyEvent& event);

// Shift, Ctrl and Alt as the bits 1, 2 and 4; other modifiers are not counted.
int ModifierState(Qt::KeyboardModifiers modifiers);

}  // namespace spravka
