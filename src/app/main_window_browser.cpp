// The page view's events as the main window handles them.
#include "app/main_window.h"
#include "ui/common/tool_button.h"
#include "ui/page/page_commands.h"
#include "ui/page/page_view.h"

namespace spravka {

void MainWindow::ConnectViewer() {
  pageView_->SetBook(&appDir_);
  connect(pageView_, &PageView::NavigateComplete2, commands_, [this] { commands_->PageNavigated(); });
  connect(pageView_, &PageView::DocumentComplete, this, &MainWindow::OnDocumentComplete);
  // Left-button releases only, as the toolbar's other buttons.
  BindMouseUpAndPress(backButton_, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) GoBack();
  });
  BindMouseUpAndPress(forwardButton_, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) GoForward();
  });
  ConnectShortcuts();
}

}  // namespace spravka
