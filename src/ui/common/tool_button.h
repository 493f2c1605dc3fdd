#pragma once

#include <QToolButton>
#include <functional>

class QMenu;
class QToolBar;
class QWidgetAction;

namespace spravka {

// A toolbar button that knows whether its click comes from a mouse release,
// so that a handler bound to both the mouse-up and the click runs once per
// press. Enter and Return press it as Space does.
class ToolButton final : public QToolButton {
 public:
  explicit ToolButton(QWidget* parent = nullptr) : QToolButton(parent) {}

  bool InMouseRelease() const { return inMouseRelease_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool inMouseRelease_ = false;
};

// The mouse-up handler of the button (any mouse button, as BindMouseUp), and
// a press by the keyboard, by the accessibility press action or from the
// toolbar's extension menu, which calls it with the left button. A mouse
// click runs it once, from its release.
void BindMouseUpAndPress(ToolButton* button, std::function<void(Qt::MouseButton)> handler);

// Puts the button on the toolbar as an action that the toolbar's extension
// menu shows, when the bar is too narrow for it, with the button's icon and
// caption (its tooltip when it shows none), its enabled and checked state;
// choosing it there clicks the button. A button with a drop-down menu gets a
// submenu there: its own command first, then the drop-down's items.
QWidgetAction* AddToolbarButton(QToolBar* bar, QToolButton* button);

// Gives the button its drop-down menu, beside its own command, and the
// button's toolbar action the submenu described above.
void SetToolbarDropDown(QToolButton* button, QMenu* menu);

}  // namespace spravka
