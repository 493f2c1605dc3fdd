// The find dialog in the main window: the toolbar's "Поиск" button and the
// page menu's "Поиск текста" show it; the button stays down while it is shown.
#include <QAction>
#include <QToolButton>

#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/find/find_dialog.h"
#include "ui/page/page_commands.h"

namespace spravka {

void MainWindow::CreateFormFind() {
  FormFind = new FindDialog(*CppWebBrowser1, SkinMessage, this);
  connect(FormFind, &FindDialog::shownChanged, SeSkinBtnFind, &QToolButton::setChecked);
  // The button has already toggled itself when it reports the click.
  connect(SeSkinBtnFind, &QToolButton::clicked, FormFind, [this] { FormFind->SetShown(SeSkinBtnFind->isChecked()); });
  connect(Commands->FindItem(), &QAction::triggered, FormFind, [this] { FormFind->SetShown(true); });
}

}  // namespace spravka
