/*
 * Turns exceptions that escape event delivery into reports. notify catches them,
 * CurrentExceptionText words them while they are still being handled, and Report hands the text to
 * the reporter or falls back to stderr.
 */
#include "app/application.h"

#include <cstdio>
#include <exception>
#include <new>

#include "ui/common/skin_message.h"

namespace spravka {

Application::Application(int& argc, char** argv) : QApplication(argc, argv), reporter_(BoxReporter()) {}

Application::Reporter Application::BoxReporter() {
  return [](const QString& text) {
    SkinMessage::RunBox(SkinMessage::Kind::Exception, text, QApplication::activeWindow());
  };
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    Report(CurrentExceptionText());
  }
  return false;
}

QString Application::CurrentExceptionText() {
  try {
    // Rethrows to sort by type, so it may only be called inside a handler; with no active
    // exception this terminates the program.
    throw;
  } catch (const std::bad_alloc&) {
    return QStringLiteral("Недостаточно памяти.");
  } catch (const std::exception& error) {
    return QString::fromLocal8Bit(error.what());
  } catch (...) {
    return QStringLiteral("Неизвестная ошибка.");
  }
}

void Application::Report(const QString& text) noexcept {
  // Showing the box needs memory too; a second failure must not end the program.
  try {
    if (reporting_ == 0) {
      ++reporting_;
      // Lowers the count even when the reporter throws; otherwise every later report would go to
      // stderr.
      struct Done {
        int& count;
        ~Done() { --count; }
      } done{reporting_};
      reporter_(text);
      return;
    }
  } catch (...) {
  }
  std::fprintf(stderr, "spravka: %s\n", text.toLocal8Bit().constData());
}

}  // namespace spravka
