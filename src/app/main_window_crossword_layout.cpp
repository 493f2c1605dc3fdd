// Layout of the crossword tab.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "app/main_window.h"

namespace spravka {

void MainWindow::KrswrdTabSheetResize() {
  constexpr int m = 8;
  // A sheet too small for the margins gives empty widgets, never negative sizes.
  EditFind->setGeometry(m, m, std::max(0, KrswrdTabSheet->width() - 2 * m), EditFind->height());
  BtnFind->move(EditFind->x(), 2 * EditFind->x() + EditFind->height());
  BtnHelp->move(EditFind->x() + EditFind->width() - BtnHelp->width(), BtnFind->y());
  const int listTop = BtnFind->y() + BtnFind->height() + EditFind->y();
  LBKrswrd->setGeometry(EditFind->x(), listTop, EditFind->width(),
                        std::max(0, KrswrdTabSheet->height() - listTop - EditFind->y()));
}

}  // namespace spravka
