// The page commands of the main window: the document host, zoom, print,
// page setup, print preview and copy.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/main_window.h"
#include "ui/common/mouse_up.h"
#include "ui/page/doc_host.h"
#include "ui/page/message_hook.h"
#include "ui/page/page_view.h"
#include "core/page/zoom_steps.h"

namespace spravka {

// The zoom buttons are bound through BindMouseUp because their handlers need to know which mouse
// button was released; the other commands take no argument and use plain signals.
void MainWindow::ConnectPageCommands() {
  CppWebBrowser1->SetPopupMenu(SeSkinWBPopupMenu);
  BindMouseUp(BtnZoomOut, [this](Qt::MouseButton button) { BtnZoomOutMouseUp(button); });
  BindMouseUp(BtnZoomIn, [this](Qt::MouseButton button) { BtnZoomInMouseUp(button); });
  connect(SeSkinBtnPrint, &QToolButton::clicked, this, &MainWindow::SeSkinBtnPrintClick);
  connect(CustomItem2, &QAction::triggered, this, &MainWindow::CustomItem2Click);
  connect(MenuPrintPageSetup, &QAction::triggered, this, &MainWindow::MenuPrintPageSetupClick);
  connect(PM_PageSetup, &QAction::triggered, this, &MainWindow::PM_PageSetupClick);
  connect(MenuPrintPreview, &QAction::triggered, this, &MainWindow::MenuPrintPreviewClick);
  connect(PM_PrintPrewiev, &QAction::triggered, this, &MainWindow::PM_PrintPrewievClick);
  connect(PM_Copy, &QAction::triggered, this, &MainWindow::PM_CopyClick);
  connect(PM_CopyAll, &QAction::triggered, this, &MainWindow::PM_CopyAllClick);

  AppMessageHook = new MessageHook(
      this, [this](QObject* receiver, QEvent* event) { return AppMessage(receiver, event); },
      [this](bool active) {
        if (active)
          FormActivate();
        else
          FormDeactivate();
      });
}

// Returns 0 when the view accepts the change and -1 otherwise. Without a view that has a document
// it returns before touching DocHost, so call it once a document is there.
int MainWindow::InstallDocHost(bool install) {
  if (!CppWebBrowser1 || !CppWebBrowser1->HasDocument()) return -1;
  if (install) {
    auto host = std::make_shared<CMyHost>();
    host->Menu = SeSkinWBPopupMenu;
    // Assigned before the move below, which leaves host empty.
    DocHost = host;
    return CppWebBrowser1->SetUIHandler(std::move(host)) ? 0 : -1;
  }
  DocHost.reset();
  return CppWebBrowser1->SetUIHandler(nullptr) ? 0 : -1;
}

// A negative ZoomLevel means that no step has been taken yet: the first step then counts from the
// middle of the usable range and not from the view's level. Later steps start from what the view
// reports, so a level set elsewhere is not overwritten from an outdated copy.
void MainWindow::ChangeZoom(int step) {
  const ZoomRange range = UsableZoomRange(CppWebBrowser1->GetZoomRange());
  int current = 0;
  if (ZoomLevel < 0) {
    current = MiddleZoomLevel(range);
    ZoomLevel = current;
  } else {
    current = CppWebBrowser1->ZoomLevel();  // the view's own level, whoever set it
  }
  // StepZoom gives the new level together with the state of both buttons; applying them together
  // keeps the buttons in step with the level just set.
  const ZoomStep next = StepZoom(range, current, step);
  CppWebBrowser1->SetZoomLevel(next.level);
  ZoomLevel = next.level;
  BtnZoomIn->setEnabled(next.zoomInEnabled);
  BtnZoomOut->setEnabled(next.zoomOutEnabled);
}

void MainWindow::PrintDocument() { CppWebBrowser1->Print(); }

void MainWindow::BtnZoomOutMouseUp(Qt::MouseButton button) {
  // One step out, on the left button only; a release of another button is ignored.
  if (button == Qt::LeftButton) ChangeZoom(-1);
}

void MainWindow::BtnZoomInMouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) ChangeZoom(+1);
}

void MainWindow::SeSkinBtnPrintClick() { PrintDocument(); }

void MainWindow::CustomItem2Click() { PrintDocument(); }

void MainWindow::MenuPrintPageSetupClick() { CppWebBrowser1->PageSetup(); }

// Forwards to the other item's handler, so a change to page setup is made in one place.
void MainWindow::PM_PageSetupClick() { MenuPrintPageSetupClick(); }

void MainWindow::MenuPrintPreviewClick() { CppWebBrowser1->PrintPreview(); }

void MainWindow::PM_PrintPrewievClick() { MenuPrintPreviewClick(); }

void MainWindow::PM_CopyClick() { CppWebBrowser1->CopySelection(); }

void MainWindow::PM_CopyAllClick() {
  // The whole page stays selected afterwards.
  CppWebBrowser1->SelectAll();
  // Copies the current selection, so it has to follow SelectAll; the other way round, the reader's
  // earlier selection would be copied.
  PM_CopyClick();
}

}  // namespace spravka
