// F3 and Shift+F3: the red words of the page one by one, or the find
// dialog's last search when the page has none.
#include <QApplication>

#include "app/main_window.h"
#include "ui/find/find_dialog.h"
#include "ui/page/hit_stepper.h"
#include "ui/page/page_view.h"

namespace spravka {

void MainWindow::CreateHitStepper() {
  hits_ = new HitStepper(*pageView_, *this);
  hits_->setObjectName(QStringLiteral("HitStepper"));
}

void MainWindow::StepHit(bool backward) {
  if (pageView_->HasDocument() && !pageView_->TextReady()) {
    // The page has just opened: its marks come with its text.
    pageView_->WhenTextReady([this, backward] { StepHit(backward); });
    return;
  }
  std::vector<QRect> covers;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible() && !window->isMinimized()) covers.push_back(window->frameGeometry());
  }
  if (!hits_->Step(backward, covers)) findDialog_->RepeatLastFind(backward);
}

}  // namespace spravka
