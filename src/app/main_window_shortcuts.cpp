// The keyboard shortcuts of the main window: an application-wide hook in
// force while the window is the active window.
#include <QApplication>
#include <QKeyEvent>

#include "app/main_window.h"
#include "core/page/shortcut_table.h"
#include "ui/dictionary/dictionary_windows.h"
#include "ui/find/find_dialog.h"
#include "ui/page/message_hook.h"
#include "ui/page/page_commands.h"

namespace spravka {

void MainWindow::ConnectShortcuts() {
  AppMessageHook = new MessageHook(
      this, [this](QObject* receiver, QEvent* event) { return AppMessage(receiver, event); },
      [this](bool active) {
        if (active)
          FormActivate();
        else
          FormDeactivate();
      });
}

void MainWindow::FormActivate() {
  if (AppMessageHook) AppMessageHook->Install();
}

void MainWindow::FormDeactivate() {
  if (AppMessageHook) AppMessageHook->Remove();
}

bool MainWindow::AppMessage(QObject* receiver, QEvent* event) {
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
      FormFind->SetShown(true);
      break;
    case ShortcutAction::DicDialog:
      Dictionary->ShowDicDialog(true);
      break;
    case ShortcutAction::Print:
      Commands->PrintDocument();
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
