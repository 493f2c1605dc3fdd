/*
 * Builds a message box for one of four kinds and runs it modally. The constructor installs a
 * presenter that forwards to RunBox, so a call to one of the Show methods ends here unless
 * SetPresenter has replaced that function. MakeBox only configures a box, and RunBox does the
 * waiting and the return of focus.
 */
#include "ui/common/skin_message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include "ui/common/text_convert.h"

namespace spravka {

SkinMessage::SkinMessage(QWidget* owner) {
  // The owner is captured as a bare pointer and becomes each box's parent, so it must still exist
  // whenever a box is shown.
  presenter_ = [owner](Kind kind, const QString& text) { RunBox(kind, text, owner); };
}

void SkinMessage::RunBox(Kind kind, const QString& text, QWidget* owner) {
  // Both are read before exec, because the box takes activation and focus. QPointer turns null if
  // a widget is destroyed while the box's event loop runs.
  const QPointer<QWidget> window = QApplication::activeWindow();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  // The temporary owner of the box ends with this statement, so the box is already destroyed when
  // focus is restored below.
  MakeBox(kind, text, owner)->exec();
  if (!window || !window->isVisible()) return;
  window->activateWindow();
  if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled()) {
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

std::unique_ptr<QMessageBox> SkinMessage::MakeBox(Kind kind, const QString& text, QWidget* owner) {
  auto box = std::make_unique<QMessageBox>(owner);
  switch (kind) {
    case Kind::Information:
      box->setIcon(QMessageBox::Information);
      box->setWindowTitle(QStringLiteral("Информация"));
      break;
    case Kind::Error:
      box->setIcon(QMessageBox::Critical);
      box->setWindowTitle(QStringLiteral("Ошибка"));
      break;
    case Kind::Plain:
      box->setIcon(QMessageBox::NoIcon);
      box->setWindowTitle(QStringLiteral("Справка"));
      break;
    case Kind::Exception:
      box->setIcon(QMessageBox::Critical);
      box->setWindowTitle(QStringLiteral("Справка"));
      break;
  }
  box->setTextFormat(Qt::PlainText);
  box->setText(BoxText(text));
  box->setStandardButtons(QMessageBox::Ok);
  if (kind == Kind::Information || kind == Kind::Error) {
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    // Like the program's other windows: the skin's colours, and an OK button
    // with no picture of the style's own.
    box->setProperty("skinObject", QStringLiteral("Form"));
    box->button(QMessageBox::Ok)->setIcon(QIcon());
  }
  return box;
}

}  // namespace spravka
