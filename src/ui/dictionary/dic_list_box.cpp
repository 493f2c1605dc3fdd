/*
 * Hands the parent to the base list box and adds nothing.
 */
#include "ui/dictionary/dic_list_box.h"

namespace spravka {

DicListBox::DicListBox(QWidget* parent) : SkinListBox(parent) {}

}  // namespace spravka
