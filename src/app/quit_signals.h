#pragma once

#include <QObject>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace spravka {

// SIGTERM, SIGHUP and SIGINT end the viewer as a close of its window does:
// the windows close, every event loop ends and the clean-up of a normal
// exit runs (the private temporary folder goes, the keyboard group comes
// back). The exit status is 0, or 130 for SIGINT as a shell gives it. A
// signal ignored when the program starts (nohup) stays ignored. The
// signal only writes a byte to a socket; the event loop does the rest.
// One instance, made after the application object.
class QuitSignals final : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;
  Q_DISABLE_COPY_MOVE(QuitSignals)

  // The exit status once a signal asked to quit.
  std::optional<int> Status() const { return status_; }

 private:
  void Arrived();
  void Quit();

  QSocketNotifier* notifier_ = nullptr;
  std::optional<int> status_;
  std::vector<int> caught_;  // the signals given to our handler
};

}  // namespace spravka
