#pragma once

#include <QListWidget>

#include "ui/common/skin_list_gestures.h"

namespace spravka {

// The book's skinned list box over its own items (SkinListGestures says how
// it answers the reader): Click, DblClick and MouseUp.
class SkinListBox : public SkinListGestures<QListWidget> {
  Q_OBJECT

 public:
  explicit SkinListBox(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(SkinListBox)

 Q_SIGNALS:
  void Click();
  void DblClick();
  void MouseUp();

 protected:
  void LineClicked() override { Q_EMIT Click(); }
  void LineDoubleClicked() override { Q_EMIT DblClick(); }
  void Released() override { Q_EMIT MouseUp(); }
};

}  // namespace spravka
