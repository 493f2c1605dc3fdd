#include "gui/gui_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "ui/common/keyboard_layout.h"

namespace spravka::test {

FormFixture::FormFixture(const std::filesystem::path& book, std::unique_ptr<KeyboardLayout> keyboard) {
  MainWindow::Options options;
  options.appDir = book;
  options.exitProcess = [this](int code) { exitCode = code; };
  options.keyboard = std::move(keyboard);
  form_ = std::make_unique<MainWindow>(std::move(options));
  form_->SkinMessage.SetPresenter(
      [this](SkinMessage::Kind kind, const QString& text) { messages.push_back({kind, text}); });
}

FormFixture::~FormFixture() = default;

void FormFixture::Show() {
  form_->show();
  (void)QTest::qWaitForWindowExposed(form_.get());
}

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace spravka::test
