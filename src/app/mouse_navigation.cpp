/*
 * Turns the mouse's Back and Forward buttons over one window into calls of two callbacks. A filter
 * on the application object sees each mouse event before the target widget does, so one filter
 * covers the window and its child widgets. BindMouseNavigation returns no handle: the filter is a
 * child of the window and is deleted with it.
 */
#include "app/mouse_navigation.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace spravka {
namespace {

class MouseNavigation final : public QObject {
 public:
  MouseNavigation(QWidget* window, std::function<void()> back, std::function<void()> forward)
      : QObject(window), window_(window), back_(std::move(back)), forward_(std::move(forward)) {
    qApp->installEventFilter(this);
  }
  ~MouseNavigation() override { qApp->removeEventFilter(this); }
  Q_DISABLE_COPY_MOVE(MouseNavigation)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
      return false;
    }
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button != Qt::BackButton && button != Qt::ForwardButton) return false;
    // Dialogs and popups are windows of their own, so their events pass through.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_) return false;
    if (type == QEvent::MouseButtonRelease) {
      if (button == Qt::BackButton)
        back_();
      else
        forward_();
    }
    // Presses and double clicks are swallowed without a call, so no control sees half a click. A
    // quick double click has two releases and therefore calls twice.
    return true;
  }

 private:
  QWidget* window_;
  std::function<void()> back_;
  std::function<void()> forward_;
};

}  // namespace

void BindMouseNavigation(QWidget* window, std::function<void()> back, std::function<void()> forward) {
  new MouseNavigation(window, std::move(back), std::move(forward));
}

}  // namespace spravka
