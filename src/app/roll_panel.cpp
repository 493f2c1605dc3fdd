/*
 * Provides a framed panel that rolls up to a narrow strip and back, worked by a small button in
 * its top right corner. A click goes through SetRolled, which hides or restores the children and
 * the height limits, updates the button and then emits RolledChanged. The resize handler keeps the
 * button in its corner.
 */
#include "app/roll_panel.h"

#include <QToolButton>

namespace spravka {

RollPanel::RollPanel(const QString& objectName, QWidget* parent) : QFrame(parent) {
  setObjectName(objectName);
  setProperty("skinObject", QStringLiteral("Panel1"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  button_ = new QToolButton(this);
  button_->setObjectName(objectName + QStringLiteral("RollButton"));
  button_->setAutoRaise(true);
  button_->setFocusPolicy(Qt::NoFocus);  // a caption button, as a window's are
  button_->setFixedSize(kStripHeight, kStripHeight - 2);
  connect(button_, &QToolButton::clicked, this, [this] { SetRolled(!rolled_); });
  ShowButtonState();
}

void RollPanel::SetRolled(bool rolled) {
  // Also protects the saved limits: rolling twice would store the strip's own height as the
  // unrolled one.
  if (rolled == rolled_) return;
  rolled_ = rolled;
  if (rolled) {
    unrolledMinimum_ = minimumHeight();
    unrolledMaximum_ = maximumHeight();
    hiddenByRoll_.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Children hidden beforehand are not recorded, so unrolling does not reveal them. isHidden()
      // is used because isVisible() is false for every child while the panel itself is off screen.
      if (child == button_ || child->isHidden()) continue;
      hiddenByRoll_.append(child);
      child->hide();
    }
    setFixedHeight(kStripHeight + 2 * frameWidth());
  } else {
    setMinimumHeight(unrolledMinimum_);
    setMaximumHeight(unrolledMaximum_);
    for (const QPointer<QWidget>& child : std::as_const(hiddenByRoll_)) {
      // The pointer is null if the child was deleted while the panel was rolled.
      if (child) child->show();
    }
    hiddenByRoll_.clear();
  }
  ShowButtonState();
  Q_EMIT RolledChanged(rolled);
}

void RollPanel::ShowButtonState() {
  button_->setArrowType(rolled_ ? Qt::DownArrow : Qt::UpArrow);
  const QString what = rolled_ ? QStringLiteral("Развернуть панель") : QStringLiteral("Свернуть панель");
  button_->setToolTip(what);
  button_->setAccessibleName(what);
}

void RollPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // A panel 200 wide with a frame of 1 and a button 18 wide gives x = 180, one pixel clear of the
  // frame.
  button_->move(width() - frameWidth() - button_->width() - 1, frameWidth() + 1);
  button_->raise();
}

}  // namespace spravka
