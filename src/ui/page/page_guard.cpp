#include "ui/page/page_guard.h"

#include <unistd.h>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <algorithm>
#include <csignal>

namespace spravka {

void DenyPageRequests(QWebEnginePage* page) {
  QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                   [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                     page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                   });
  QObject::connect(page, &QWebEnginePage::fullScreenRequested, page,
                   [](QWebEngineFullScreenRequest request) { request.reject(); });
  QObject::connect(page, &QWebEnginePage::registerProtocolHandlerRequested, page,
                   [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
  QObject::connect(page, &QWebEnginePage::fileSystemAccessRequested, page,
                   [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

void ReaderGestures::Note(const QEvent& event) {
  bool gesture = false;
  if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick) {
    const Qt::MouseButton button = static_cast<const QMouseEvent&>(event).button();
    gesture = button == Qt::LeftButton || button == Qt::MiddleButton;
  } else if (event.type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    gesture = !key.isAutoRepeat() &&
              (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
  }
  if (!gesture) return;
  ++made_;
  since_.start();
}

bool ReaderGestures::Take() {
  // The page's report of the click follows the press within moments; one
  // that comes much later is no answer to it.
  constexpr qint64 kFreshMs = 10000;
  if (used_ == made_ || !since_.isValid() || since_.elapsed() > kFreshMs) return false;
  used_ = made_;
  return true;
}

RendererWatchdog::RendererWatchdog(QWebEnginePage* page, std::function<bool()> waiting, int limitMs, int leaveLimitMs)
    : QObject(page), page_(page), waiting_(std::move(waiting)), limitMs_(limitMs), leaveLimitMs_(leaveLimitMs) {
  timer_.setInterval(std::max(50, std::min(limitMs, leaveLimitMs) / 10));
  connect(&timer_, &QTimer::timeout, this, &RendererWatchdog::Tick);
  // A question to the document going away may stay unanswered: each new
  // document is asked afresh.
  connect(page_, &QWebEnginePage::loadingChanged, this, [this] { Reset(); });
}

RendererWatchdog::~RendererWatchdog() { *alive_ = false; }

void RendererWatchdog::Arm(bool leaving) {
  // The reader asks for another page while the renderer still owes us an
  // answer: from now on it has the shorter time, whatever it is busy with.
  if (leaving && (asked_.isValid() || timer_.isActive()) && !leaving_.isValid()) leaving_.start();
  if (!timer_.isActive()) timer_.start();
}

void RendererWatchdog::Reset() {
  ++question_;
  asked_.invalidate();
}

void RendererWatchdog::Tick() {
  if (!waiting_()) {
    timer_.stop();
    Reset();
    leaving_.invalidate();
    return;
  }
  if (!asked_.isValid()) {
    const quint64 question = ++question_;
    asked_.start();
    page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                         [this, alive = alive_, question](const QVariant&) {
                           if (!*alive) return;
                           leaving_.invalidate();  // it answers: it is working, not stuck
                           if (question == question_) asked_.invalidate();
                         });
    return;
  }
  const bool overdue = asked_.elapsed() >= limitMs_ || (leaving_.isValid() && leaving_.elapsed() >= leaveLimitMs_ &&
                                                        asked_.elapsed() >= std::min(limitMs_, leaveLimitMs_));
  if (!overdue) return;
  Reset();
  leaving_.invalidate();
  const qint64 pid = page_->renderProcessPid();
  // Never this process itself (an engine running in one process).
  if (pid > 0 && pid != static_cast<qint64>(::getpid())) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace spravka
