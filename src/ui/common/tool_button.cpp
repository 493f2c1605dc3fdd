#include "ui/common/tool_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QWidgetAction>

#include "ui/common/mouse_up.h"

namespace spravka {
namespace {

QString Caption(const QToolButton* button) { return button->text().isEmpty() ? button->toolTip() : button->text(); }

// Keeps the action showing what the button shows. The action's enabled state
// is also the button's: the widget action hands it on at every change of the
// action, so the enabled state is copied first and nothing else is set while
// it differs, or a stale state would come back to the button.
class ButtonMirror final : public QObject {
 public:
  ButtonMirror(QToolButton* button, QWidgetAction* action) : QObject(action), button_(button), action_(action) {
    button->installEventFilter(this);
    action_->setIcon(button_->icon());
    SyncEnabled();
    SyncCaption();
    action_->setCheckable(button_->isCheckable());
    action_->setChecked(button_->isChecked());
    QObject::connect(button, &QToolButton::toggled, action, &QAction::setChecked);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != button_ || syncing_) return false;
    syncing_ = true;
    if (event->type() == QEvent::EnabledChange) SyncEnabled();
    if (event->type() == QEvent::ToolTipChange) SyncCaption();
    syncing_ = false;
    return false;
  }

 private:
  void SyncEnabled() { action_->setEnabled(!button_->testAttribute(Qt::WA_ForceDisabled)); }
  void SyncCaption() {
    action_->setText(Caption(button_));
    action_->setToolTip(button_->toolTip());
  }

  QToolButton* button_;
  QWidgetAction* action_;
  bool syncing_ = false;
};

// The toolbar's extension menu leaves out a widget action's default widget,
// so the button comes to the toolbar as a widget the action makes. A menu
// gets no widget and shows the action itself.
class ButtonAction final : public QWidgetAction {
 public:
  ButtonAction(QToolBar* bar, QToolButton* button) : QWidgetAction(bar), button_(button) {}

  QToolButton* Button() const { return button_; }

 protected:
  QWidget* createWidget(QWidget* parent) override {
    if (parent != button_->parentWidget() || handedOut_) return nullptr;
    handedOut_ = true;
    return button_;
  }

 private:
  QToolButton* button_;
  bool handedOut_ = false;
};

}  // namespace

void ToolButton::mouseReleaseEvent(QMouseEvent* event) {
  inMouseRelease_ = true;
  QToolButton::mouseReleaseEvent(event);
  inMouseRelease_ = false;
}

void ToolButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QToolButton::keyPressEvent(event);
}

void BindMouseUpAndPress(ToolButton* button, std::function<void(Qt::MouseButton)> handler) {
  BindMouseUp(button, handler);
  QObject::connect(button, &QToolButton::clicked, button, [button, handler = std::move(handler)] {
    if (!button->InMouseRelease()) handler(Qt::LeftButton);
  });
}

namespace {

QWidgetAction* ToolbarActionOf(QToolButton* button) {
  auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
  if (!bar) return nullptr;
  for (QAction* action : bar->actions()) {
    auto* ours = dynamic_cast<ButtonAction*>(action);
    if (ours && ours->Button() == button) return ours;
  }
  return nullptr;
}

// Choosing a submenu's title does nothing, so the button's own command comes first in it.
void GiveSubmenu(QWidgetAction* action, QToolButton* button, QMenu* dropDown) {
  auto* menu = new QMenu(button);
  menu->setObjectName(button->objectName() + QStringLiteral("ExtensionMenu"));
  QAction* own = menu->addAction(button->icon(), Caption(button));
  own->setObjectName(button->objectName() + QStringLiteral("ExtensionItem"));
  QObject::connect(own, &QAction::triggered, button, &QToolButton::click);
  menu->addSeparator();
  menu->addActions(dropDown->actions());
  delete action->menu();
  action->setMenu(menu);
}

}  // namespace

QWidgetAction* AddToolbarButton(QToolBar* bar, QToolButton* button) {
  button->setParent(bar);
  auto* action = new ButtonAction(bar, button);
  action->setObjectName(button->objectName() + QStringLiteral("Action"));
  new ButtonMirror(button, action);
  // Without a submenu, choosing the action clicks the button.
  QObject::connect(action, &QAction::triggered, button, [action, button] {
    if (!action->menu()) button->click();
  });
  bar->addAction(action);
  if (QMenu* dropDown = button->menu()) GiveSubmenu(action, button, dropDown);
  return action;
}

void SetToolbarDropDown(QToolButton* button, QMenu* menu) {
  button->setMenu(menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
  if (QWidgetAction* action = ToolbarActionOf(button)) GiveSubmenu(action, button, menu);
}

}  // namespace spravka
