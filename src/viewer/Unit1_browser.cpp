// The page view's events as the main window handles them.
#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>

#include "app/Unit1.h"
#include "app/mouse_up.h"
#include "viewer/page_view.h"

namespace spravka {

void TForm1::ConnectViewer() {
  CppWebBrowser1->SetBook(&AppDir);
  connect(CppWebBrowser1, &PageView::ProgressChange, this, &TForm1::CppWebBrowser1ProgressChange);
  connect(CppWebBrowser1, &PageView::BeforeNavigate2, this, &TForm1::CppWebBrowser1BeforeNavigate2);
  connect(CppWebBrowser1, &PageView::NavigateComplete2, this, &TForm1::CppWebBrowser1NavigateComplete2);
  connect(CppWebBrowser1, &PageView::DocumentComplete, this, &TForm1::CppWebBrowser1DocumentComplete);
  BindMouseUp(SeSkinBtnBack, [this](Qt::MouseButton button) { SeSkinBtnBackMouseUp(button); });
  BindMouseUp(SeSkinBtnForward, [this](Qt::MouseButton button) { SeSkinBtnForwardMouseUp(button); });
  ConnectPageCommands();
}

void TForm1::CppWebBrowser1ProgressChange(int, int) {
  // Lets the reader act while a page loads.
  QCoreApplication::processEvents();
}

void TForm1::CppWebBrowser1BeforeNavigate2(const QString&) {
  // A find in the next page starts from its beginning (or end). Never cancels a navigation.
  FindBookmark.clear();
}

void TForm1::CppWebBrowser1NavigateComplete2(const QString&) {
  if (ZoomLevel < 0) ChangeZoom(0);  // the first completed navigation only
  InstallDocHost(true);
}

void TForm1::CppWebBrowser1DocumentComplete(const QString&) {
  // PendingOrigin is read, not changed: a page reached by a link is marked the same way.
  if (PendingOrigin == OriginSearch) {
    if (!LastSearchQuery.isEmpty()) {
      HighlightText(LastSearchQuery, SeSkinCheckBoxRegister->isChecked(), SeSkinCheckBoxWord->isChecked());
    }
  } else if (PendingOrigin == OriginCross) {
    LocateText(PendingFindText);
  }
}

}  // namespace spravka
