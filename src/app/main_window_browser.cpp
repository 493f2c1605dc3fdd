// The page view's events as the main window handles them.
#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>

#include "app/main_window.h"
#include "ui/common/tool_button.h"
#include "ui/page/page_commands.h"
#include "ui/page/page_view.h"

namespace spravka {

void MainWindow::ConnectViewer() {
  CppWebBrowser1->SetBook(&AppDir);
  connect(CppWebBrowser1, &PageView::ProgressChange, this, &MainWindow::CppWebBrowser1ProgressChange);
  connect(CppWebBrowser1, &PageView::NavigateComplete2, this, &MainWindow::CppWebBrowser1NavigateComplete2);
  connect(CppWebBrowser1, &PageView::DocumentComplete, this, &MainWindow::CppWebBrowser1DocumentComplete);
  BindMouseUpAndPress(SeSkinBtnBack, [this](Qt::MouseButton button) { SeSkinBtnBackMouseUp(button); });
  BindMouseUpAndPress(SeSkinBtnForward, [this](Qt::MouseButton button) { SeSkinBtnForwardMouseUp(button); });
  ConnectShortcuts();
}

void MainWindow::CppWebBrowser1ProgressChange(int, int) {
  // Lets the reader act while a page loads.
  QCoreApplication::processEvents();
}

void MainWindow::CppWebBrowser1NavigateComplete2(const QString&) { Commands->PageNavigated(); }

void MainWindow::CppWebBrowser1DocumentComplete(const QString&) {
  // PendingOrigin is read, not changed: a page reached by a link is marked the same way.
  if (PendingOrigin == OriginSearch) {
    MarkLastSearchQuery();
  } else if (PendingOrigin == OriginCross) {
    LocateText(PendingFindText);
  }
}

}  // namespace spravka
