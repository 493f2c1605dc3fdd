/*
 * Steps through the marked words of a page in a circle and shows a counter such as "2 из 5" over
 * the corner of the view. A step picks the next mark, scrolls it clear of covering windows, and
 * asks the page script to highlight it; the script's answer arrives later with the hit's place in
 * the view. A new page or a new set of marks resets all this, and a step number shared by Step and
 * Reset keeps late answers from being applied.
 */
#include "ui/page/hit_stepper.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <algorithm>

#include "ui/page/hit_script.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

constexpr int kCounterMargin = 6;
// The page's own scroll bars sit inside the view: the counter keeps off them.
constexpr int kScrollBarRoom = 18;

}  // namespace

HitStepper::HitStepper(PageView& view, QWidget& counterParent) : QObject(&view), view_(view) {
  // The colours are read once, so a palette changed later does not reach the script.
  const QPalette palette = QApplication::palette();
  QWebEngineScript script;
  script.setName(QStringLiteral("spravka-hits"));
  script.setSourceCode(HitScriptSource(palette.color(QPalette::Active, QPalette::Highlight),
                                       palette.color(QPalette::Active, QPalette::HighlightedText)));
  // This world is apart from the page's own scripts and runs even though the profile turns those
  // off. HitStepper has to call the script in the same world to see window.__sprHits.
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setRunsOnSubFrames(false);
  view_.page()->scripts().insert(script);

  counter_ = new QLabel(&counterParent);
  counter_->setObjectName(QStringLiteral("LabelHitCounter"));
  counter_->setAccessibleName(QStringLiteral("Текущее совпадение"));
  counter_->setProperty("skinObject", QStringLiteral("HitCounter"));
  counter_->setAutoFillBackground(true);
  counter_->setBackgroundRole(QPalette::ToolTipBase);
  counter_->setForegroundRole(QPalette::ToolTipText);
  counter_->setFrameShape(QFrame::Box);
  counter_->setMargin(2);
  // The page under it keeps its clicks.
  counter_->setAttribute(Qt::WA_TransparentForMouseEvents);
  counter_->hide();

  view_.installEventFilter(this);
  connect(&view_, &PageView::NavigateComplete2, this, &HitStepper::Reset);
  connect(&view_, &PageView::MarksChanged, this, &HitStepper::Reset);
}

int HitStepper::Count() const { return static_cast<int>(view_.Marks().size()); }

// current_ counts from 1, with 0 for no step yet. With 5 marks, going forward from 0 or 5 gives 1,
// and going backward from 0 or 1 gives 5. Without marks nothing changes and the answer is false.
bool HitStepper::Step(bool backward, const std::vector<QRect>& covers) {
  const int count = Count();
  if (count == 0) return false;
  if (backward)
    current_ = current_ <= 1 ? count : current_ - 1;
  else
    current_ = current_ >= count ? 1 : current_ + 1;
  const TextBookmark hit = view_.Marks()[static_cast<std::size_t>(current_ - 1)];

  const QRect shown(view_.mapToGlobal(QPoint(0, 0)), view_.size());
  // A cover counts as hiding everything from its top edge down: with the view's bottom at 799 and
  // a cover's top at 700, 799 - 700 + 1 = 100 pixels. The largest value wins and is then held to
  // two thirds of the height, 400 for a view 600 high.
  int coveredBottom = 0;
  for (const QRect& cover : covers) {
    if (!cover.isEmpty() && cover.intersects(shown))
      coveredBottom = std::max(coveredBottom, shown.bottom() - cover.top() + 1);
  }
  // A window over most of the page leaves the hit somewhere in the part still seen.
  coveredBottom = std::min(coveredBottom, view_.height() * 2 / 3);
  view_.ScrollTo(hit, false, coveredBottom);

  // -1 means the place is not known; it stays so if the script answers null.
  top_ = bottom_ = -1;
  // The script answers asynchronously. By then another step or a reset may have raised step_, or
  // the stepper may be gone, which the QPointer shows; either way the answer is dropped.
  const quint64 step = ++step_;
  QPointer<HitStepper> self(this);
  view_.page()->runJavaScript(
      QStringLiteral("window.__sprHits ? window.__sprHits.current(%1,%2) : null").arg(hit.start).arg(hit.end),
      QWebEngineScript::ApplicationWorld, [self, step](const QVariant& answer) {
        if (!self || self->step_ != step) return;
        const QVariantMap box = answer.toMap();
        if (box.isEmpty()) return;
        // The script measures in CSS pixels, the view in its own: at zoom 1.5 a top of 200 becomes
        // 300.
        const qreal zoom = self->view_.zoomFactor();
        self->top_ = qRound(box.value(QStringLiteral("top")).toDouble() * zoom);
        self->bottom_ = qRound(box.value(QStringLiteral("bottom")).toDouble() * zoom);
        Q_EMIT self->changed();
      });
  ShowCounter();
  // Sent at once for the new number, and again from the callback when the place is known.
  Q_EMIT changed();
  return true;
}

void HitStepper::Reset() {
  // Makes an answer still on its way out of date, so it cannot set a place for a hit of the old
  // page.
  ++step_;
  current_ = 0;
  top_ = bottom_ = -1;
  ShowCounter();
  Q_EMIT changed();
}

void HitStepper::ShowCounter() {
  const int count = Count();
  if (count == 0) {
    counter_->hide();
    return;
  }
  // Before the first step the reader sees how many there are.
  counter_->setText(current_ ? QStringLiteral("%1 из %2").arg(current_).arg(count)
                             : QStringLiteral("— из %1").arg(count));
  // The size has to fit the new text before PlaceCounter, which subtracts it from the corner.
  counter_->adjustSize();
  PlaceCounter();
  counter_->show();
  counter_->raise();
}

void HitStepper::PlaceCounter() {
  QWidget* parent = counter_->parentWidget();
  if (!parent) return;
  // The view need not be an ancestor of the counter's parent, so the point goes through the
  // window, which has to be the same for both. A corner at (800, 600) puts a 60 by 20 counter at
  // (716, 556).
  const QPoint corner = view_.mapTo(parent->window(), QPoint(view_.width(), view_.height()));
  const QPoint inParent = parent->mapFrom(parent->window(), corner);
  counter_->move(inParent.x() - counter_->width() - kScrollBarRoom - kCounterMargin,
                 inParent.y() - counter_->height() - kScrollBarRoom - kCounterMargin);
}

// Keeps the counter in its corner as the view moves or resizes. It does not show a hidden counter,
// and the event still goes on to the view.
bool HitStepper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    PlaceCounter();
    counter_->raise();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace spravka
