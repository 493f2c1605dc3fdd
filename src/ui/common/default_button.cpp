#include "ui/common/default_button.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace spravka {
namespace {

// Key events that a control leaves unused travel up to its parents; the
// page's filter sees those that reach it.
class DefaultButton final : public QObject {
 public:
  DefaultButton(QWidget* page, QPushButton* button) : QObject(page), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (!button_ || !button_->isEnabled() || !button_->isVisible()) return false;
    button_->click();
    return true;
  }

 private:
  QPointer<QPushButton> button_;
};

}  // namespace

void BindDefaultButton(QWidget* page, QPushButton* button) {
  page->installEventFilter(new DefaultButton(page, button));
}

}  // namespace spravka
