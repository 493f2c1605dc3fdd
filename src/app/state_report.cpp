/*
 * Writes JSON snapshots of the viewer's state to a file, one at start and one on SIGUSR1. The
 * signal handler puts a byte into a pipe, a notifier wakes the event loop, and SignalArrived then
 * calls Write, so the snapshot is built in ordinary code and not inside the handler. The pipe and
 * the previous signal action are process-wide, which is why a second report cannot listen at the
 * same time. StateFileAllowed is asked both before a report is made and before each write.
 */
#include "app/state_report.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "app/Unit1.h"
#include "app/state_snapshot.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace spravka {
namespace {

namespace fs = std::filesystem;

void Complain(const QString& text) { std::fprintf(stderr, "spravka: %s\n", text.toLocal8Bit().constData()); }

// Whether `inner` is `outer` or lies under it; both are canonical.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  // Compares whole path components, not characters: "/srv/book2/s.json" differs from "/srv/book"
  // at the second name and so lies outside, while "/srv/book/s.json" uses up all of outer and lies
  // within.
  const auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end() || (o->empty() && std::next(o) == outer.end());  // a trailing separator
}

#ifdef Q_OS_UNIX
// The self-pipe: the handler only writes a byte; the event loop reads it.
int g_signalPipe[2] = {-1, -1};
struct sigaction g_previousAction {};

// Does only what is allowed in a signal handler. errno is restored because the interrupted code
// may be about to read it.
extern "C" void OnStateSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);  // full pipe: one is pending anyway
  errno = saved;
}

bool OpenSignalPipe() {
  if (g_signalPipe[0] >= 0) return false;  // another report listens
  if (::pipe(g_signalPipe) != 0) return false;
  // Non-blocking mode matters at both ends: the handler must not hang on a full pipe, and
  // DrainSignalPipe's loop ends only because reading an empty pipe fails. Close-on-exec keeps the
  // pipe out of programs started from here.
  for (const int fd : g_signalPipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction action {};
  action.sa_handler = OnStateSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (::sigaction(SIGUSR1, &action, &g_previousAction) != 0) {
    // Resetting to -1 marks the pipe as free, so a later attempt is not refused.
    for (int& fd : g_signalPipe) {
      ::close(fd);
      fd = -1;
    }
    return false;
  }
  return true;
}

// The previous action is put back before the descriptors are closed; otherwise a signal in between
// would write to a closed or reused descriptor.
void CloseSignalPipe() {
  if (g_signalPipe[0] < 0) return;
  ::sigaction(SIGUSR1, &g_previousAction, nullptr);
  for (int& fd : g_signalPipe) {
    ::close(fd);
    fd = -1;
  }
}

// Several signals that arrive before the event loop runs are emptied together and give one
// snapshot.
void DrainSignalPipe() {
  char bytes[64];
  while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
  }
}
#endif

}  // namespace

// Resolves both places to canonical paths before comparing them, so links and ".." cannot hide
// that the file lies in the book. Any refusal puts its text in reason, if given; success clears
// it.
bool StateFileAllowed(const fs::path& file, const fs::path& book, QString* reason) {
  auto refuse = [reason](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (file.empty()) return refuse(QStringLiteral("the state file has no name"));
  std::error_code error;
  // A link is followed by hand: one that dangles names the file it would create.
  fs::path target = fs::absolute(file, error);
  auto isLink = [&error](const fs::path& p) {
    const fs::file_status status = fs::symlink_status(p, error);
    if (status.type() == fs::file_type::not_found) error.clear();  // a file still to be made
    return !error && fs::is_symlink(status);
  };
  // Forty links are followed at most, so "a" pointing to "b" and "b" back to "a" ends in a refusal
  // and not in an endless loop.
  for (int hops = 0; !error && isLink(target); ++hops) {
    if (hops == 40) return refuse(QStringLiteral("the state file is a loop of links"));
    const fs::path next = fs::read_symlink(target, error);
    // A relative link counts from the directory that holds it: "/tmp/s.json" pointing to
    // "../srv/book/x" becomes "/tmp/../srv/book/x", which is then resolved to "/srv/book/x".
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  // The weak form accepts a file that does not exist yet: it resolves the part that exists and
  // normalises the rest.
  const fs::path where = error ? fs::path() : fs::weakly_canonical(target, error);
  if (error) return refuse(QStringLiteral("the state file's place cannot be read"));
  const fs::path root = fs::weakly_canonical(fs::absolute(book, error), error);
  if (error) return refuse(QStringLiteral("the book directory cannot be read"));
  if (IsWithin(where, root)) return refuse(QStringLiteral("the state file would lie in the book directory"));
  if (fs::is_directory(where, error)) return refuse(QStringLiteral("the state file is a directory"));
  if (reason) reason->clear();
  return true;
}

// An empty variable counts as unset. The first write is queued for the event loop, and is dropped
// if the report is destroyed before then.
std::unique_ptr<StateReport> StateReport::FromEnvironment(TForm1& form) {
  const QString name = qEnvironmentVariable(kVariable);
  if (name.isEmpty()) return nullptr;
  const fs::path file = fs::path(name.toStdString());
  QString reason;
  if (!StateFileAllowed(file, form.AppDir.root(), &reason)) {
    Complain(QStringLiteral("%1 ignored: %2").arg(QString::fromLatin1(kVariable), reason));
    return nullptr;
  }
  auto report = std::make_unique<StateReport>(form, file);
  if (!report->Listening()) {
    Complain(QStringLiteral("%1 ignored: SIGUSR1 cannot be taken").arg(QString::fromLatin1(kVariable)));
    return nullptr;
  }
  // The first snapshot says the viewer is up and listening.
  QTimer::singleShot(0, report.get(), [r = report.get()] { r->Write(); });
  return report;
}

StateReport::StateReport(TForm1& form, fs::path file) : form_(form), file_(std::move(file)) {
#ifdef Q_OS_UNIX
  // On failure notifier_ stays null, which is how Listening() tells the caller.
  if (!OpenSignalPipe()) return;
  notifier_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StateReport::SignalArrived);
#endif
}

StateReport::~StateReport() {
#ifdef Q_OS_UNIX
  // A null notifier_ means this object never took the pipe, so another report's pipe is left
  // alone. The notifier goes first because it watches the descriptor that is closed next.
  if (notifier_) {
    delete notifier_;
    notifier_ = nullptr;
    CloseSignalPipe();
  }
#endif
}

void StateReport::SignalArrived() {
#ifdef Q_OS_UNIX
  // Emptied before writing: a signal that comes during Write leaves a new byte and gets its own
  // snapshot, where draining afterwards would lose it.
  DrainSignalPipe();
#endif
  Write();
}

bool StateReport::Write() {
  QString reason;
  // Checked again each time: the place may have changed since the start.
  if (!StateFileAllowed(file_, form_.AppDir.root(), &reason)) {
    Complain(QStringLiteral("state not written: %1").arg(reason));
    return false;
  }
  QJsonObject snapshot = StateSnapshot(form_);
  // The counter itself moves only after a successful commit, so a failed attempt uses up no number
  // and the first file written carries 1.
  snapshot.insert(QStringLiteral("serial"), serial_ + 1);
  QSaveFile out(QString::fromStdString(file_.string()));
  // If opening or writing fails, commit() is not reached and the previous snapshot stays in place.
  if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(snapshot).toJson(QJsonDocument::Indented)) < 0 ||
      !out.commit()) {
    Complain(QStringLiteral("state not written: %1").arg(out.errorString()));
    return false;
  }
  ++serial_;
  return true;
}

}  // namespace spravka
