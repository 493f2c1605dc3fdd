#pragma once

#include <QListView>
#include <cstdint>

#include "core/book/grow_array.h"
#include "core/book/list_file.h"
#include "ui/common/skin_list_gestures.h"

namespace spravka {

class HitRowsModel;

// The book's skinned list box of a search's results (SkinListGestures says
// how it answers the reader): Click, DblClick and MouseUp. Its rows are the
// entries of a book list that the search's hits name, drawn from them as
// they come on screen.
class SkinListBox : public SkinListGestures<QListView> {
  Q_OBJECT

 public:
  explicit SkinListBox(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(SkinListBox)

  // Row r shows entries[hits[r]]; both stay the caller's. No rows until ShowHits.
  void SetRows(const ListLines& entries, const GrowList<std::int32_t>& hits);
  // The hits were replaced: the list shows them all, none selected.
  void ShowHits();

  int count() const { return model() ? model()->rowCount() : 0; }
  // The text of a row, or "" out of range.
  QString LineText(int line) const;
  // Selects a line as the program does: no Click.
  void SetSelectedLine(int line);

 Q_SIGNALS:
  void Click();
  void DblClick();
  void MouseUp();

 protected:
  void LineClicked() override { Q_EMIT Click(); }
  void LineDoubleClicked() override { Q_EMIT DblClick(); }
  void Released() override { Q_EMIT MouseUp(); }

 private:
  HitRowsModel* rows_ = nullptr;
};

}  // namespace spravka
