#pragma once

#include <QFrame>
#include <QPointer>

class QToolButton;
class QVBoxLayout;

namespace spravka {

// A skinned panel with a roll button in a strip along its top: the button
// rolls the panel up to that strip and down again. Rolled up, the panel's
// controls are hidden, so neither the mouse nor the keyboard reaches them.
// The controls go into ClientLayout(), below the strip.
class RollPanel final : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kStripHeight = 14;

  // The roll button is named objectName + "RollButton".
  RollPanel(const QString& objectName, QWidget* parent);
  Q_DISABLE_COPY_MOVE(RollPanel)

  QVBoxLayout* ClientLayout() const { return client_; }
  bool Rolled() const { return rolled_; }
  void SetRolled(bool rolled);
  QToolButton* RollButton() const { return button_; }

 Q_SIGNALS:
  void RolledChanged(bool rolled);

 private:
  void ShowButtonState();

  QToolButton* button_ = nullptr;
  QVBoxLayout* client_ = nullptr;
  bool rolled_ = false;
  int unrolledMinimum_ = 0;
  int unrolledMaximum_ = QWIDGETSIZE_MAX;
  QList<QPointer<QWidget>> hiddenByRoll_;
};

}  // namespace spravka
