// Layout of the full-text search tab.
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "app/Unit1.h"

namespace spravka {

void TForm1::GSRPanel1Resize() {
  constexpr int left = 8;
  // The margin is kept on both sides: a panel 200 wide gives a field 184 wide.
  EditGlobalSearch->setGeometry(left, left, GSRPanel1->width() - 2 * left, EditGlobalSearch->height());
  SeSkinCheckBoxWord->move(left, SeSkinCheckBoxWord->y());
  SeSkinCheckBoxRegister->move(left, SeSkinCheckBoxRegister->y());
}

void TForm1::GSRPanel2Resize() {
  constexpr int left = 4;
  const int panelWidth = GSRPanel2->width();
  const int panelHeight = GSRPanel2->height();
  const int top = left + LBGlobalSearchBtn1->height() - 1;
  // The list is placed first, as the bar takes its width and the header buttons depend on its new
  // height. It overlaps the header by one pixel and ends 4 pixels above the bar.
  LBGlobalSearch->setGeometry(left, top, panelWidth - 2 * left, panelHeight - (top + PB1->height() + 2 * left));
  PB1->setGeometry(left, panelHeight - PB1->height() - left, LBGlobalSearch->width(), PB1->height());
  const int rows = LBGlobalSearch->count();
  const int rowHeight = 16;
  // Rows that fill the list's height widen the right button by 16 pixels and narrow the left one
  // as much.
  const int allowance = rows * rowHeight < LBGlobalSearch->height() ? 0 : 16;
  // With a panel 300 wide and no allowance the left button spans 4 to 250 and the right one 248 to
  // 296.
  LBGlobalSearchBtn1->setGeometry(left, left, panelWidth - 2 * left - 40 - allowance - 6, LBGlobalSearchBtn1->height());
  LBGlobalSearchBtn2->setGeometry(panelWidth - left - 40 - 8 - allowance, left, 40 + allowance + 8,
                                  LBGlobalSearchBtn2->height());
}

}  // namespace spravka
