#include "ui/common/mouse_up.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace spravka {
namespace {

class MouseUpFilter final : public QObject {
 public:
  MouseUpFilter(QWidget* widget, std::function<void(Qt::MouseButton)> handler)
      : QObject(widget), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A disabled button still passes its mouse events through its filters; it has no mouse-up.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QWidget*>(watched)->isEnabled()) {
      handler_(static_cast<QMouseEvent*>(event)->button());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(Qt::MouseButton)> handler_;
};

}  // namespace

void BindMouseUp(QWidget* widget, std::function<void(Qt::MouseButton)> handler) {
  widget->installEventFilter(new MouseUpFilter(widget, std::move(handler)));
}

}  // namespace spravka
