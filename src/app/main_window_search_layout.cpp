// Layout of the full-text search tab.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "app/main_window.h"
#include "ui/search/search_result_delegate.h"

namespace spravka {

void MainWindow::GSRPanel1Resize() {
  if (GSRPanel1->Rolled()) return;
  constexpr int left = 8;
  // The design places of the check boxes and the button, from the client top.
  constexpr int wordTop = 34, registerTop = 55, buttonLeft = 144, buttonTop = 47;
  const int top = GSRPanel1->ClientTop();
  EditGlobalSearch->setGeometry(left, top + left, GSRPanel1->width() - 2 * left, EditGlobalSearch->height());
  SeSkinCheckBoxWord->move(left, top + wordTop);
  SeSkinCheckBoxRegister->move(left, top + registerTop);
  ButtonGlobalSearch->move(buttonLeft, top + buttonTop);
}

void MainWindow::GSRPanel2Resize() {
  if (GSRPanel2->Rolled()) return;
  constexpr int left = 4;
  const int panelWidth = GSRPanel2->width();
  const int panelHeight = GSRPanel2->height();
  const int clientTop = GSRPanel2->ClientTop();
  // The list's top border overlaps the buttons' bottom row by one pixel.
  const int top = clientTop + left + LBGlobalSearchBtn1->height() - 1;
  LBGlobalSearch->setGeometry(left, top, panelWidth - 2 * left, panelHeight - (top + PB1->height() + 2 * left));
  PB1->setGeometry(left, panelHeight - PB1->height() - left, LBGlobalSearch->width(), PB1->height());
  LBGlobalSearchBtn1->move(left, clientTop + left);
  LBGlobalSearchBtn2->move(LBGlobalSearchBtn2->x(), clientTop + left);
  SearchColumnButtons();
}

void MainWindow::SearchColumnButtons() {
  constexpr int count = SearchResultDelegate::kCountColumnWidth;
  const int panelWidth = GSRPanel2->width();
  const int b = LBGlobalSearchBtn1->x();
  // Room for a vertical scroll bar once the lines fill the list.
  const int lines = LBGlobalSearch->count();
  const int allowance = lines * SearchResultDelegate::kLineHeight < LBGlobalSearch->height() ? 0 : 16;
  LBGlobalSearchBtn1->resize(panelWidth - 2 * b - count - allowance - 6, LBGlobalSearchBtn1->height());
  LBGlobalSearchBtn2->setGeometry(panelWidth - b - count - 8 - allowance, LBGlobalSearchBtn2->y(),
                                  count + allowance + 8, LBGlobalSearchBtn2->height());
}

}  // namespace spravka
