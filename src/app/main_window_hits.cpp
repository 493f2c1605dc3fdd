// F3 and Shift+F3: the red words of the page one by one, or the find
// dialog's last search when the page has none.
#include <QApplication>

#include "app/main_window.h"
#include "ui/find/find_dialog.h"
#include "ui/page/hit_stepper.h"
#include "ui/page/page_view.h"

namespace spravka {

void MainWindow::CreateHitStepper() { Hits = new HitStepper(*CppWebBrowser1, *this); }

void MainWindow::StepHit(bool backward) {
  PageView* view = CppWebBrowser1;
  if (view->HasDocument() && !view->TextReady()) {
    // The page has just opened: its marks come with its text.
    view->WhenTextReady([this, backward] { StepHit(backward); });
    return;
  }
  std::vector<QRect> covers;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible() && !window->isMinimized()) covers.push_back(window->frameGeometry());
  }
  if (!Hits->Step(backward, covers)) FormFind->RepeatLastFind(backward);
}

}  // namespace spravka
