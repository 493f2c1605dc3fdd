// The find dialog in the main window: the toolbar's "Поиск" button and the
// page menu's "Поиск текста" show it; the button stays down while it is shown.
#include <QAction>
#include <QToolButton>

#include "app/main_window.h"
#include "ui/common/tool_button.h"
#include "ui/find/find_dialog.h"
#include "ui/page/page_commands.h"

namespace spravka {

void MainWindow::CreateFindDialog() {
  findDialog_ = new FindDialog(*pageView_, messages_, this);
  connect(findDialog_, &FindDialog::shownChanged, findButton_, &QToolButton::setChecked);
  // The button has already toggled itself when it reports the click.
  connect(findButton_, &QToolButton::clicked, findDialog_, [this] { findDialog_->SetShown(findButton_->isChecked()); });
  connect(commands_->FindItem(), &QAction::triggered, findDialog_, [this] { findDialog_->SetShown(true); });
}

}  // namespace spravka
