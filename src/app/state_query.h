#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QSocketNotifier;

namespace spravka {

// A query for tests that run the real viewer: with SPRAVKA_STATE_ON_STDIN
// set, every line read on standard input is a request ("state", or
// "select TOPIC" to select a topic's node as a click would), answered on
// standard output with the window's state ("key=value" lines, or for
// "json" one line of JSON, app/state_snapshot.h; then "end"),
// from the event loop, so an answer also shows that the loop runs. Without
// the variable nothing is read or written. Only on systems with
// file-descriptor notifiers (POSIX); elsewhere it does nothing.
class StateQuery final : public QObject {
  Q_OBJECT

 public:
  using Describe = std::function<QString(const std::string& request)>;

  static bool Requested();

  explicit StateQuery(Describe describe, QObject* parent = nullptr);
  ~StateQuery() override;
  Q_DISABLE_COPY_MOVE(StateQuery)

 private:
  void ReadRequests();
  bool Answer(const std::string& request);

  Describe describe_;
  QSocketNotifier* notifier_ = nullptr;
  std::string pending_;
};

}  // namespace spravka
