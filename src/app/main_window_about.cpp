// The About dialog in the main window: the toolbar's About button shows it.
#include <QToolButton>

#include "app/main_window.h"
#include "ui/about/about_dialog.h"

namespace spravka {

void MainWindow::CreateFormAbout() {
  FormAbout = new AboutDialog(this);
  connect(BtnAbout, &QToolButton::clicked, FormAbout, [this] { FormAbout->ShowModal(); });
}

}  // namespace spravka
