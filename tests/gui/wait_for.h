#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace spravka::test {

// Waits until predicate() holds or timeoutMs pass, handling events as they
// come. QTest::qWaitFor sleeps 10 ms between its passes over the events, and
// a page load that goes back and forth with the engine many times then takes
// seconds in a test where the program takes milliseconds.
template <class Predicate>
[[nodiscard]] bool WaitFor(Predicate predicate, int timeoutMs = 5000) {
  if (predicate()) return true;  // no events handled: they could undo what holds
  const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
  QTimer wake;  // the wait below ends at least this often, to look again
  wake.start(5);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (predicate()) return true;
  }
  return predicate();
}

}  // namespace spravka::test
