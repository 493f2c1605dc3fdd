#pragma once

#include <QListView>

#include "ui/common/skin_list_gestures.h"

namespace spravka {

// The results list of the search tab: the book's skinned list over the
// search's own model, which makes each line's text only when it is shown.
// Click, DblClick and MouseUp as in the other lists; Enter raises
// EnterPressed, which the tab treats as a press of its default button.
class ResultListView final : public SkinListGestures<QListView> {
  Q_OBJECT

 public:
  explicit ResultListView(QWidget* parent = nullptr) : SkinListGestures<QListView>(parent) {}
  Q_DISABLE_COPY_MOVE(ResultListView)

  int count() const { return model() ? model()->rowCount() : 0; }
  // Selects and shows a line, as a program does: no Click.
  void SetSelectedLine(int line);

 Q_SIGNALS:
  void Click();
  void DblClick();
  void MouseUp();
  void EnterPressed();

 protected:
  void LineClicked() override { Q_EMIT Click(); }
  void LineDoubleClicked() override { Q_EMIT DblClick(); }
  void Released() override { Q_EMIT MouseUp(); }
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace spravka
