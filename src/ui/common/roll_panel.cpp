/*
 * Builds a frame with a button strip above a client layout, and folds it by hiding the child
 * widgets and fixing the height to the strip. Both the button and outside callers go through
 * SetRolled, which saves the height limits and the list of hidden children when rolling up and
 * consumes them when rolling down. The button's arrow and texts follow the same flag, and the
 * signal comes last, when the panel is already in its new state.
 */
#include "ui/common/roll_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace spravka {
namespace {

// A small triangle pointing up (roll up) or down (roll down), drawn here so
// that any skin shows it.
QIcon RollIcon(bool down, const QColor& colour) {
  constexpr int kSize = 16;
  QIcon icon;
  for (const qreal scale : {1.0, 2.0}) {
    // Twice the pixels for dense screens: 32 by 32 at scale 2. With the ratio set, the painter
    // still works in the 16 by 16 coordinates used below.
    QPixmap pixmap(QSize(kSize, kSize) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    if (down) {
      triangle.moveTo(4, 6);
      triangle.lineTo(12, 6);
      triangle.lineTo(8, 11);
    } else {
      triangle.moveTo(4, 10);
      triangle.lineTo(12, 10);
      triangle.lineTo(8, 5);
    }
    triangle.closeSubpath();
    painter.fillPath(triangle, colour);
    // The painter must let go of the pixmap before the icon takes a copy.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

RollPanel::RollPanel(const QString& objectName, QWidget* parent) : QFrame(parent) {
  setObjectName(objectName);
  setProperty("skinObject", QStringLiteral("Panel1"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  button_ = new QToolButton(this);
  button_->setObjectName(objectName + QStringLiteral("RollButton"));
  button_->setAutoRaise(true);
  button_->setFocusPolicy(Qt::NoFocus);  // a caption button, as a window's are
  // 20 by 12 pixels: with the strip's margins of 1 above and 1 below, the height comes to
  // kStripHeight, 14.
  button_->setFixedSize(kStripHeight + 6, kStripHeight - 2);
  // A skin's padding for tool buttons would leave no room for the arrow.
  button_->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
  connect(button_, &QToolButton::clicked, this, [this] { SetRolled(!rolled_); });
  ShowButtonState();

  auto* panel = new QVBoxLayout(this);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setSpacing(0);
  // The strip: the button at its right end, a pixel clear of the edges.
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 1, 1, 1);
  strip->addStretch(1);
  strip->addWidget(button_);
  panel->addLayout(strip);
  client_ = new QVBoxLayout;
  panel->addLayout(client_, 1);
}

void RollPanel::SetRolled(bool rolled) {
  // A second roll-up would save the fixed strip height as the unrolled limits and lose the list of
  // hidden children.
  if (rolled == rolled_) return;
  rolled_ = rolled;
  if (rolled) {
    // Read before setFixedHeight below overwrites both limits.
    unrolledMinimum_ = minimumHeight();
    unrolledMaximum_ = maximumHeight();
    hiddenByRoll_.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // A child hidden by its owner is left off the list, so unrolling does not reveal it.
      // isHidden, unlike a visibility test, also works while the panel itself is not on screen
      // yet.
      if (child == button_ || child->isHidden()) continue;
      hiddenByRoll_.append(child);
      child->hide();
    }
    setFixedHeight(kStripHeight + 2 * frameWidth());
  } else {
    setMinimumHeight(unrolledMinimum_);
    setMaximumHeight(unrolledMaximum_);
    for (const QPointer<QWidget>& child : std::as_const(hiddenByRoll_)) {
      // A child deleted while the panel was rolled up has become null here.
      if (child) child->show();
    }
    hiddenByRoll_.clear();
  }
  ShowButtonState();
  Q_EMIT RolledChanged(rolled);
}

void RollPanel::ShowButtonState() {
  button_->setIcon(RollIcon(rolled_, palette().color(QPalette::ButtonText)));
  button_->setIconSize(QSize(kStripHeight - 4, kStripHeight - 4));
  const QString what = rolled_ ? QStringLiteral("Развернуть панель") : QStringLiteral("Свернуть панель");
  button_->setToolTip(what);
  button_->setAccessibleName(what);
}

}  // namespace spravka
