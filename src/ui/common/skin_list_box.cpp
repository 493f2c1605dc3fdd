/*
 * Hands the parent to SkinListGestures, whose constructor sets up the list.
 */
#include "ui/common/skin_list_box.h"

namespace spravka {

SkinListBox::SkinListBox(QWidget* parent) : SkinListGestures<QListWidget>(parent) {}

}  // namespace spravka
