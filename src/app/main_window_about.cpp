// The main window's side of the About dialog.
#include <QToolButton>

#include "ui/about/about_dialog.h"
#include "app/main_window.h"

namespace spravka {

void MainWindow::CreateFormAbout() {
  FormAbout = new AboutDialog(this);
  connect(BtnAbout, &QToolButton::clicked, this, &MainWindow::BtnAboutClick);
}

void MainWindow::BtnAboutClick() { FormAbout->ShowModal(); }

}  // namespace spravka
