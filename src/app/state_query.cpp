/*
 * Answers line-based requests from standard input on standard output, inside the event loop. A
 * notifier calls ReadRequests when input is ready; it collects bytes in pending_, cuts out
 * complete lines and passes each to Answer, which writes the callback's text and a closing "end"
 * line. End of input or a failed write turns the notifier off for good.
 */
#include "app/state_query.h"

#include <QSocketNotifier>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace spravka {

// The variable only has to exist; an empty value counts too.
bool StateQuery::Requested() { return qEnvironmentVariableIsSet("SPRAVKA_STATE_ON_STDIN"); }

StateQuery::StateQuery(Describe describe, QObject* parent) : QObject(parent), describe_(std::move(describe)) {
#if defined(Q_OS_UNIX)
  // A reader that went away must not end the viewer.
  std::signal(SIGPIPE, SIG_IGN);
  notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StateQuery::ReadRequests);
#endif
}

StateQuery::~StateQuery() = default;

void StateQuery::ReadRequests() {
#if defined(Q_OS_UNIX)
  char buffer[512];
  // One read per activation, since a second could block the event loop; bytes left over trigger
  // the notifier again.
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    notifier_->setEnabled(false);  // end of input: no more questions
    return;
  }
  pending_.append(buffer, static_cast<std::size_t>(n));
  // Input may split anywhere: "sta" followed by "te\njson\n" yields "state" and then "json".
  for (std::size_t lf = pending_.find('\n'); lf != std::string::npos; lf = pending_.find('\n')) {
    const std::string request = pending_.substr(0, lf);
    pending_.erase(0, lf + 1);
    if (!Answer(request)) {
      notifier_->setEnabled(false);
      return;
    }
  }
  if (pending_.size() > 4096) pending_.clear();  // no request is that long
#endif
}

bool StateQuery::Answer(const std::string& request) {
#if defined(Q_OS_UNIX)
  const QByteArray answer = describe_(request).toUtf8() + "end\n";
  const char* at = answer.constData();
  qsizetype left = answer.size();
  // A write may take only part: if 4096 of 10000 bytes go out, the next round sends the remaining
  // 5904.
  while (left > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, at, static_cast<std::size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    at += written;
    left -= written;
  }
  return true;
#else
  (void)request;
  return false;
#endif
}

}  // namespace spravka
