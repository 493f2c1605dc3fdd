// The page commands of the main window: the document host, zoom, print,
// page setup, print preview and copy.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/Unit1.h"
#include "app/mouse_up.h"
#include "viewer/doc_host.h"
#include "viewer/message_hook.h"
#include "viewer/page_view.h"
#include "viewer/zoom_steps.h"

namespace spravka {

void TForm1::ConnectPageCommands() {
  // The view falls back on this menu while its document has no host; InstallDocHost hands the same
  // menu to each host it makes.
  CppWebBrowser1->SetPopupMenu(SeSkinWBPopupMenu);
  BindMouseUp(BtnZoomOut, [this](Qt::MouseButton button) { BtnZoomOutMouseUp(button); });
  BindMouseUp(BtnZoomIn, [this](Qt::MouseButton button) { BtnZoomInMouseUp(button); });
  connect(SeSkinBtnPrint, &QToolButton::clicked, this, &TForm1::SeSkinBtnPrintClick);
  connect(CustomItem2, &QAction::triggered, this, &TForm1::CustomItem2Click);
  connect(MenuPrintPageSetup, &QAction::triggered, this, &TForm1::MenuPrintPageSetupClick);
  connect(PM_PageSetup, &QAction::triggered, this, &TForm1::PM_PageSetupClick);
  connect(MenuPrintPreview, &QAction::triggered, this, &TForm1::MenuPrintPreviewClick);
  connect(PM_PrintPrewiev, &QAction::triggered, this, &TForm1::PM_PrintPrewievClick);
  connect(PM_Copy, &QAction::triggered, this, &TForm1::PM_CopyClick);
  connect(PM_CopyAll, &QAction::triggered, this, &TForm1::PM_CopyAllClick);

  // Both lambdas capture this, so the hook must not call them once the form is gone.
  AppMessageHook = new MessageHook(
      this, [this](QObject* receiver, QEvent* event) { return AppMessage(receiver, event); },
      [this](bool active) {
        if (active)
          FormActivate();
        else
          FormDeactivate();
      });
}

// Returns 0 when the view took the change and -1 when there is no document to host. A new document
// starts without a host, so NavigateComplete2 calls this after each load.
int TForm1::InstallDocHost(bool install) {
  if (!CppWebBrowser1 || !CppWebBrowser1->HasDocument()) return -1;
  if (install) {
    auto host = std::make_shared<CMyHost>();
    host->Menu = SeSkinWBPopupMenu;
    // Kept before the move below, which leaves the local pointer empty.
    DocHost = host;
    return CppWebBrowser1->SetUIHandler(std::move(host)) ? 0 : -1;
  }
  DocHost.reset();
  return CppWebBrowser1->SetUIHandler(nullptr) ? 0 : -1;
}

// ZoomLevel below 0 means no level has been set yet. The first completed navigation then calls
// this with step 0, which starts from the middle of the range and also sets the state of both
// buttons.
void TForm1::ChangeZoom(int step) {
  const ZoomRange range = UsableZoomRange(CppWebBrowser1->GetZoomRange());
  int current = 0;
  if (ZoomLevel < 0) {
    current = MiddleZoomLevel(range);
    ZoomLevel = current;
  } else {
    current = CppWebBrowser1->ZoomLevel();  // the view's own level, whoever set it
  }
  // One result feeds the view, ZoomLevel and both buttons, so they agree after each call.
  const ZoomStep next = StepZoom(range, current, step);
  CppWebBrowser1->SetZoomLevel(next.level);
  ZoomLevel = next.level;
  BtnZoomIn->setEnabled(next.zoomInEnabled);
  BtnZoomOut->setEnabled(next.zoomOutEnabled);
}

void TForm1::PrintDocument() { CppWebBrowser1->Print(); }

// The handler receives whichever button was released, so others have to be filtered out here.
void TForm1::BtnZoomOutMouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) ChangeZoom(-1);
}

void TForm1::BtnZoomInMouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) ChangeZoom(+1);
}

void TForm1::SeSkinBtnPrintClick() { PrintDocument(); }

void TForm1::CustomItem2Click() { PrintDocument(); }

void TForm1::MenuPrintPageSetupClick() { CppWebBrowser1->PageSetup(); }

void TForm1::PM_PageSetupClick() { MenuPrintPageSetupClick(); }

void TForm1::MenuPrintPreviewClick() { CppWebBrowser1->PrintPreview(); }

void TForm1::PM_PrintPrewievClick() { MenuPrintPreviewClick(); }

void TForm1::PM_CopyClick() { CppWebBrowser1->CopySelection(); }

void TForm1::PM_CopyAllClick() {
  // The whole page stays selected afterwards.
  CppWebBrowser1->SelectAll();
  // Must follow SelectAll, because this command copies whatever is selected at that moment.
  PM_CopyClick();
}

}  // namespace spravka
