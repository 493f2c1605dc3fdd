// The keyboard shortcuts of the main window: an application-wide hook in
// force while the window is the active window.
#include <QApplication>
#include <QKeyEvent>

#include "app/main_window.h"
#include "app/message_hook.h"
#include "core/page/shortcut_table.h"
#include "ui/dictionary/dictionary_windows.h"
#include "ui/find/find_dialog.h"
#include "ui/page/page_commands.h"

namespace spravka {

void MainWindow::ConnectShortcuts() {
  keyHook_ = new MessageHook(
      this, [this](QObject* receiver, QEvent* event) { return KeyHook(receiver, event); },
      [this](bool active) {
        // In force while this is the active window.
        if (!keyHook_) return;
        if (active)
          keyHook_->Install();
        else
          keyHook_->Remove();
      });
  keyHook_->setObjectName(QStringLiteral("AppMessageHook"));
}

bool MainWindow::KeyHook(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  // Keys count wherever the focus is inside this window, never in a dialog
  // or in a menu that is open.
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  if (!widget || widget->window() != this || QApplication::activeWindow() != this) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const ShortcutAction action = ShortcutFor(VirtualKeyCode(key), ModifierState(key.modifiers()));
  if (action == ShortcutAction::None) return false;
  if (type == QEvent::ShortcutOverride) {
    // Claimed before any other shortcut or menu can take the key; it acts as a key press.
    event->accept();
    return true;
  }
  switch (action) {
    case ShortcutAction::GoBack:
      GoBack();
      break;
    case ShortcutAction::GoForward:
      GoForward();
      break;
    case ShortcutAction::FindDialog:
      findDialog_->SetShown(true);
      break;
    case ShortcutAction::DicDialog:
      dictionary_->ShowDicDialog(true);
      break;
    case ShortcutAction::Print:
      commands_->PrintDocument();
      break;
    case ShortcutAction::NextHit:
      StepHit(false);
      break;
    case ShortcutAction::PreviousHit:
      StepHit(true);
      break;
    case ShortcutAction::None:
      break;
  }
  return true;
}

}  // namespace spravka
