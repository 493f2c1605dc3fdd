#pragma once

#include <QApplication>
#include <functional>

namespace spravka {

// The viewer's application object. An exception that leaves an event
// handler (running out of memory included) ends that handler only: it is
// reported in a message box and the event loop goes on.
class Application final : public QApplication {
  Q_OBJECT

 public:
  using Reporter = std::function<void(const QString& text)>;

  Application(int& argc, char** argv);
  Q_DISABLE_COPY_MOVE(Application)

  bool notify(QObject* receiver, QEvent* event) override;

  // Default: the plain error box over the active window. Tests capture it.
  void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }
  static Reporter BoxReporter();

  // The text of the report for the exception being handled.
  static QString CurrentExceptionText();

 private:
  void Report(const QString& text) noexcept;

  Reporter reporter_;
  int reporting_ = 0;  // a report is on screen; one that fails inside it goes to stderr
};

}  // namespace spravka
