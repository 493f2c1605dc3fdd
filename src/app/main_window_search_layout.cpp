// Layout of the full-text search tab.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <QTabWidget>
#include <QVBoxLayout>
#include "ui/common/default_button.h"
#include "ui/common/roll_panel.h"
#include "ui/common/skin.h"
#include "app/main_window.h"
#include "ui/search/search_result_delegate.h"

namespace spravka {

// Stacks two roll panels without gaps: the query controls above at a fixed height, the results
// with their column buttons and progress bar below. The places given to the query controls here
// ignore the panel's client top; GSRPanel1Resize adds it.
void MainWindow::CreateSearchTab() {
  // Has no parent until addTab below hands it to the tab control.
  TabGlobSearch = new QWidget;
  TabGlobSearch->setObjectName(QStringLiteral("TabGlobSearch"));
  auto* searchLayout = new QVBoxLayout(TabGlobSearch);
  searchLayout->setContentsMargins(0, 0, 0, 0);
  searchLayout->setSpacing(0);
  GSRPanel1 = new RollPanel(QStringLiteral("GSRPanel1"), TabGlobSearch);
  // The lowest control, the second check box, ends at 55 + 18 = 73 below the client top; 81 leaves
  // a margin of 8 under it.
  GSRPanel1->setFixedHeight(GSRPanel1->ClientTop() + 81);
  GSRPanel1->installEventFilter(this);
  EditGlobalSearch = new QLineEdit(GSRPanel1);
  EditGlobalSearch->setObjectName(QStringLiteral("EditGlobalSearch"));
  SetSkinObject(EditGlobalSearch, "Edit");
  EditGlobalSearch->setGeometry(8, 8, 233, 21);
  SeSkinCheckBoxWord = new QCheckBox(QStringLiteral("Слово целиком"), GSRPanel1);
  SeSkinCheckBoxWord->setObjectName(QStringLiteral("SeSkinCheckBoxWord"));
  SeSkinCheckBoxWord->setGeometry(8, 34, 130, 18);
  SeSkinCheckBoxRegister = new QCheckBox(QStringLiteral("С учетом регистра"), GSRPanel1);
  SeSkinCheckBoxRegister->setObjectName(QStringLiteral("SeSkinCheckBoxRegister"));
  SeSkinCheckBoxRegister->setGeometry(8, 55, 130, 18);
  ButtonGlobalSearch = new QPushButton(QStringLiteral("Искать"), GSRPanel1);
  ButtonGlobalSearch->setObjectName(QStringLiteral("ButtonGlobalSearch"));
  ButtonGlobalSearch->setGeometry(144, 47, 89, 25);
  ButtonGlobalSearch->setEnabled(false);
  ButtonGlobalSearch->setDefault(true);
  searchLayout->addWidget(GSRPanel1);

  GSRPanel2 = new RollPanel(QStringLiteral("GSRPanel2"), TabGlobSearch);
  GSRPanel2->installEventFilter(this);
  LBGlobalSearchBtn1 = new QPushButton(QStringLiteral("Тема"), GSRPanel2);
  LBGlobalSearchBtn1->setObjectName(QStringLiteral("LBGlobalSearchBtn1"));
  LBGlobalSearchBtn1->setFixedHeight(17);
  LBGlobalSearchBtn2 = new QPushButton(QStringLiteral("Кол."), GSRPanel2);
  LBGlobalSearchBtn2->setObjectName(QStringLiteral("LBGlobalSearchBtn2"));
  LBGlobalSearchBtn2->setFixedHeight(17);
  // Speed buttons: a click leaves the focus where it was.
  LBGlobalSearchBtn1->setFocusPolicy(Qt::NoFocus);
  LBGlobalSearchBtn2->setFocusPolicy(Qt::NoFocus);
  LBGlobalSearch = new CrossListBox(GSRPanel2);
  LBGlobalSearch->setObjectName(QStringLiteral("LBGlobalSearch"));
  SetSkinObject(LBGlobalSearch, "ListBox");
  // Lets the list measure one row and reuse the result, so the rows must all have the same height.
  LBGlobalSearch->setUniformItemSizes(true);
  PB1 = new QProgressBar(GSRPanel2);
  PB1->setObjectName(QStringLiteral("PB1"));
  PB1->setRange(0, 100);
  PB1->setValue(0);
  PB1->setTextVisible(false);
  PB1->setFixedHeight(17);
  // The stretch of 1 gives this panel all the height that the fixed first panel leaves.
  searchLayout->addWidget(GSRPanel2, 1);
  BindDefaultButton(TabGlobSearch, ButtonGlobalSearch);
  // The tab must land at index OriginSearch, because the history code switches tabs by origin.
  SeSkinPageControl1->addTab(TabGlobSearch, QStringLiteral("Общий поиск"));
  ConnectSearch();

}

// Only the edit follows the panel's width; the check boxes and the button keep their distance from
// the left edge. A rolled-up panel is left alone, so its controls keep their last places.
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

// The progress bar copies the list's width, and SearchColumnButtons reads the list's height and
// the first button's x, so those are set first.
void MainWindow::GSRPanel2Resize() {
  if (GSRPanel2->Rolled()) return;
  constexpr int left = 4;
  const int panelWidth = GSRPanel2->width();
  const int panelHeight = GSRPanel2->height();
  const int clientTop = GSRPanel2->ClientTop();
  // The list's top border overlaps the buttons' bottom row by one pixel.
  const int top = clientTop + left + LBGlobalSearchBtn1->height() - 1;
  // With a client top of 20 and a panel 400 high, top is 20 + 4 + 17 - 1 = 40 and the list is 400
  // - (40 + 17 + 8) = 335 high. It ends at 375, and the bar starts at 379, leaving gaps of 4 above
  // and below the bar.
  LBGlobalSearch->setGeometry(left, top, panelWidth - 2 * left, panelHeight - (top + PB1->height() + 2 * left));
  PB1->setGeometry(left, panelHeight - PB1->height() - left, LBGlobalSearch->width(), PB1->height());
  LBGlobalSearchBtn1->move(left, clientTop + left);
  // Only the height changes here; the horizontal place depends on the scroll bar allowance and is
  // set by SearchColumnButtons.
  LBGlobalSearchBtn2->move(LBGlobalSearchBtn2->x(), clientTop + left);
  SearchColumnButtons();
}

// Fits the two column buttons to the panel's width. The result depends on the number of lines as
// well as on the size, so it holds only until either changes.
void MainWindow::SearchColumnButtons() {
  constexpr int count = SearchResultDelegate::kCountColumnWidth;
  const int panelWidth = GSRPanel2->width();
  const int b = LBGlobalSearchBtn1->x();
  // Room for a vertical scroll bar once the lines fill the list.
  const int lines = LBGlobalSearch->count();
  const int allowance = lines * SearchResultDelegate::kLineHeight < LBGlobalSearch->height() ? 0 : 16;
  // The first button ends 2 pixels inside the second, as it gives up 6 where the second takes 8.
  // For a panel 250 wide, b = 4, a count column of 40 and no allowance, it spans 4 to 200 and the
  // second 198 to 246.
  LBGlobalSearchBtn1->resize(panelWidth - 2 * b - count - allowance - 6, LBGlobalSearchBtn1->height());
  // The allowance widens this button leftwards, so its right edge stays b pixels from the panel's
  // edge with or without a scroll bar.
  LBGlobalSearchBtn2->setGeometry(panelWidth - b - count - 8 - allowance, LBGlobalSearchBtn2->y(),
                                  count + allowance + 8, LBGlobalSearchBtn2->height());
}

}  // namespace spravka
