/*
 * Routes two kinds of event on a line edit to callbacks. A key press goes to keyDown, whose answer
 * decides whether the edit still receives the key; a left-button release goes to click just before
 * the edit handles it itself.
 */
#include "ui/common/edit_events.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace spravka {
namespace {

class EditEvents final : public QObject {
 public:
  EditEvents(QLineEdit* edit, std::function<bool(int)> keyDown, std::function<void()> click)
      : QObject(edit), edit_(edit), keyDown_(std::move(keyDown)), click_(std::move(click)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_) return false;
    if (event->type() == QEvent::KeyPress) return keyDown_(static_cast<QKeyEvent*>(event)->key());
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      click_();
    }
    // False lets the release, and everything not matched above, go on to the edit.
    return false;
  }

 private:
  QLineEdit* edit_;
  std::function<bool(int)> keyDown_;
  std::function<void()> click_;
};

}  // namespace

void BindEditKeysAndClicks(QLineEdit* edit, std::function<bool(int key)> keyDown, std::function<void()> click) {
  edit->installEventFilter(new EditEvents(edit, std::move(keyDown), std::move(click)));
}

}  // namespace spravka
