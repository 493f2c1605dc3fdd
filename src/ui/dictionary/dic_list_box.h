#pragma once

#include "ui/common/skin_list_box.h"

namespace spravka {

// The dictionary's result list: the book's skinned list box. Enter is left
// to the dialog, whose default button it presses.
class DicListBox final : public SkinListBox {
  Q_OBJECT

 public:
  explicit DicListBox(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(DicListBox)

  // The selected row, or -1.
  int SelectedRow() const { return SelectedLine(); }
};

}  // namespace spravka
