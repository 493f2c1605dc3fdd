// The About dialog in the main window: the toolbar's About button shows it.
#include <QToolButton>

#include "app/main_window.h"
#include "ui/about/about_dialog.h"
#include "ui/common/tool_button.h"

namespace spravka {

void MainWindow::CreateAboutDialog() {
  aboutDialog_ = new AboutDialog(this);
  connect(aboutButton_, &QToolButton::clicked, aboutDialog_, [this] { aboutDialog_->ShowModal(); });
}

}  // namespace spravka
