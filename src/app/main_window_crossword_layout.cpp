// Layout of the crossword tab.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include <QTabWidget>
#include "ui/common/skin.h"
#include "app/main_window.h"

namespace spravka {

// Creates the controls of the tab; KrswrdTabSheetResize gives them their final places, so most get
// only a size here.
void MainWindow::CreateCrosswordTab() {
  KrswrdTabSheet = new QWidget;
  KrswrdTabSheet->setObjectName(QStringLiteral("KrswrdTabSheet"));
  KrswrdTabSheet->installEventFilter(this);
  EditFind = new QLineEdit(KrswrdTabSheet);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  SetSkinObject(EditFind, "Edit");
  EditFind->setGeometry(8, 8, 233, 21);
  BtnFind = new QPushButton(QStringLiteral("Искать"), KrswrdTabSheet);
  BtnFind->setObjectName(QStringLiteral("BtnFind"));
  BtnFind->resize(73, 25);
  BtnFind->setEnabled(false);
  BtnFind->setDefault(true);
  BtnHelp = new QPushButton(QStringLiteral("Помощь"), KrswrdTabSheet);
  BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
  BtnHelp->resize(75, 25);
  LBKrswrd = new CrossListBox(KrswrdTabSheet);
  LBKrswrd->setObjectName(QStringLiteral("LBKrswrd"));
  SetSkinObject(LBKrswrd, "ListBox");
  LBKrswrd->setEnabled(false);
  LBKrswrd->setUniformItemSizes(true);
  QPalette crossPalette = LBKrswrd->palette();
  // 12437454 is BDC7CE in hexadecimal: blue BD, green C7, red CE, here passed in the order red,
  // green, blue.
  crossPalette.setColor(QPalette::Base, QColor(0xCE, 0xC7, 0xBD));  // colour 12437454 is BGR
  LBKrswrd->setPalette(crossPalette);
  // The sheet was made without a parent; adding it hands it to the tab control. Its position must
  // equal OriginCross, which is used as a tab index.
  SeSkinPageControl1->addTab(KrswrdTabSheet, QStringLiteral("Кроссворд"));
  // Comes last, when all the widgets of the tab exist.
  ConnectCrossword();

}

// Each step reads the geometry set by the one before, so the order matters. A 250 by 400 sheet
// gives an edit 234 wide; with the edit 21 high, the list starts at 37 + 25 + 8 = 70 and is 400 -
// 70 - 8 = 322 high.
void MainWindow::KrswrdTabSheetResize() {
  constexpr int m = 8;
  // A sheet too small for the margins gives empty widgets, never negative sizes.
  EditFind->setGeometry(m, m, std::max(0, KrswrdTabSheet->width() - 2 * m), EditFind->height());
  // One margin above the edit and one below it: 2 * 8 + 21 = 37.
  BtnFind->move(EditFind->x(), 2 * EditFind->x() + EditFind->height());
  BtnHelp->move(EditFind->x() + EditFind->width() - BtnHelp->width(), BtnFind->y());
  const int listTop = BtnFind->y() + BtnFind->height() + EditFind->y();
  LBKrswrd->setGeometry(EditFind->x(), listTop, EditFind->width(),
                        std::max(0, KrswrdTabSheet->height() - listTop - EditFind->y()));
}

}  // namespace spravka
