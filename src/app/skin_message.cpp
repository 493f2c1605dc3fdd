/*
 * Defines how messages appear: the constructor stores in presenter_ a function that builds a modal
 * box with the icon and title of the message's kind.
 */
#include "app/skin_message.h"

#include <QApplication>
#include <QMessageBox>

namespace spravka {

SkinMessage::SkinMessage(QWidget* owner) {
  // The owner is captured as a plain pointer, so it must outlive every call of the presenter.
  presenter_ = [owner](Kind kind, const QString& text) {
    QMessageBox box(owner);
    switch (kind) {
      case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Информация"));
        break;
      case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Ошибка"));
        break;
      case Kind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setWindowTitle(QStringLiteral("Справка"));
        break;
      case Kind::Exception:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Справка"));
        break;
    }
    if (kind == Kind::Information || kind == Kind::Error) {
      QFont bold = box.font();
      bold.setBold(true);
      box.setFont(bold);
    }
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    // Blocks until the box is closed, while a nested event loop keeps timers and other events
    // running.
    box.exec();
  };
}

}  // namespace spravka
