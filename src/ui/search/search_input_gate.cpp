#include "ui/search/search_input_gate.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QSplitterHandle>
#include <utility>

namespace spravka {

namespace {

bool IsReaderInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::NativeGesture:
      return true;
    default:
      return false;
  }
}

// The page view takes its input in a child of its own.
bool InPageView(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (widget->inherits("QWebEngineView")) return true;
  }
  return false;
}

bool IsScrollingKey(const QEvent* event) {
  switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
      return true;
    default:
      return false;
  }
}

// What the reader may do during a search: drag a splitter, scroll the page
// (a click there could follow a link, so only the wheel and scrolling keys).
bool MayActDuringSearch(const QWidget* target, const QEvent* event) {
  if (qobject_cast<const QSplitterHandle*>(target)) {
    const auto type = event->type();
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
  }
  if (!InPageView(target)) return false;
  switch (event->type()) {
    case QEvent::Wheel:
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return IsScrollingKey(event);
    default:
      return false;
  }
}

}  // namespace

SearchInputGate::SearchInputGate() { QApplication::instance()->installEventFilter(this); }

SearchInputGate::~SearchInputGate() { QApplication::instance()->removeEventFilter(this); }

std::vector<QPointer<QWidget>> SearchInputGate::TakeDeferredCloses() { return std::exchange(deferredCloses_, {}); }

bool SearchInputGate::eventFilter(QObject* watched, QEvent* event) {
  // The event's type first: objects being built or torn down get events too.
  const bool close = event->type() == QEvent::Close;
  if (!close && !IsReaderInput(event->type())) return false;
  if (!watched->isWidgetType()) return false;  // the windows hand input on to their widgets
  auto* widget = static_cast<QWidget*>(watched);
  if (close) {
    if (!widget->isWindow()) return false;
    deferredCloses_.emplace_back(widget);
    event->ignore();
    return true;
  }
  if (MayActDuringSearch(widget, event)) return false;
  // Accepted so that a dropped key press starts no shortcut either.
  event->accept();
  return true;
}

}  // namespace spravka
