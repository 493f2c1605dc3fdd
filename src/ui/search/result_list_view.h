#pragma once

#include <QListView>
#include <QPointer>

#include "ui/common/skin_list_gestures.h"

namespace spravka {

class SearchResultModel;

// The results list of the search tab: the book's skinned list over the
// search's own model, which makes each line's text only when it is shown.
// Click, DblClick and MouseUp as in the other lists; Enter raises
// EnterPressed, which the tab treats as a press of its default button.
// A line whose title is drawn cut has the whole title as its tooltip and
// its accessible description.
class ResultListView final : public SkinListGestures<QListView> {
  Q_OBJECT

 public:
  explicit ResultListView(QWidget* parent = nullptr) : SkinListGestures<QListView>(parent) {}
  ~ResultListView() override;
  Q_DISABLE_COPY_MOVE(ResultListView)

  void setModel(QAbstractItemModel* model) override;

  int count() const { return model() ? model()->rowCount() : 0; }
  // Selects and shows a line, as a program does: no Click.
  void SetSelectedLine(int line);

  // The title of a line, and whether the line shows it cut; false for a
  // line out of sight.
  QString LineTitle(int line) const;
  bool TitleCut(int line) const;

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

 private:
  QVariant Describe(int line, int role) const;

  QPointer<SearchResultModel> described_;  // the model that asks this view
};

}  // namespace spravka
