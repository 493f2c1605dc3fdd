#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QEvent;
class QWebEnginePage;

namespace spravka {

// A page may ask the program for nothing: every permission (notifications,
// geolocation, camera, microphone, screen capture...), full screen, a
// protocol handler or a folder of the reader's is refused at once, quietly.
void DenyPageRequests(QWebEnginePage* page);

// The reader's own presses on the page: a mouse button, or a key that
// follows a link. Each lets at most one link out of the book go to the
// desktop, and only soon after it.
class ReaderGestures {
 public:
  void Note(const QEvent& event);  // every event of the page's widget
  bool Take();                     // true once per gesture

 private:
  quint64 made_ = 0;
  quint64 used_ = 0;
  QElapsedTimer since_;
};

// Ends the page's renderer when it stops answering. While `waiting` says
// that something of ours waits for the page (a load, our script's answer),
// it asks the renderer for a trivial answer now and then; one that has not
// come within limitMs ends the renderer's process, and the engine then
// reports the renderer as killed. Once the reader asks to leave for another
// page while an answer is owed, the renderer has leaveLimitMs from then.
class RendererWatchdog final : public QObject {
 public:
  RendererWatchdog(QWebEnginePage* page, std::function<bool()> waiting, int limitMs, int leaveLimitMs);
  ~RendererWatchdog() override;
  Q_DISABLE_COPY_MOVE(RendererWatchdog)

  // Something started to wait for the page; leaving: a navigation that
  // comes while the view still waits for the renderer.
  void Arm(bool leaving = false);
  // The renderer went away: what was asked of it will not be answered.
  void Reset();

 private:
  void Tick();

  QWebEnginePage* page_;
  std::function<bool()> waiting_;
  int limitMs_;
  int leaveLimitMs_;
  QTimer timer_;
  QElapsedTimer asked_;    // valid while a question is open
  QElapsedTimer leaving_;  // valid since the reader asked to leave a renderer that owes an answer
  quint64 question_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace spravka
