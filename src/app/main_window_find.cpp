// Find in page: the engine on the page on screen and the main window's side
// of the find dialog.
#include <QAction>
#include <QToolButton>

#include "app/main_window.h"
#include "ui/page/page_commands.h"
#include "ui/common/text_convert.h"
#include "ui/find/find_dialog.h"
#include "ui/find/find_range.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"

namespace spravka {

void MainWindow::CreateFormFind() {
  FormFind = new FindDialog(*this);
  connect(SeSkinBtnFind, &QToolButton::clicked, this, &MainWindow::SeSkinBtnFindMouseUp);
  connect(Commands->FindItem(), &QAction::triggered, this, &MainWindow::PM_FindClick);
}

int MainWindow::FindInPage(const QString& text, bool matchCase, bool wholeWord, bool upward, bool interactive) {
  std::optional<TextRange> range = PageBodyRange(CppWebBrowser1);
  if (!range) return -1;
  if (!FindBookmark.isEmpty()) NarrowPastBookmark(*range, FindBookmark, upward);

  // A character the book's code page cannot hold matches nothing.
  const bool bookText = ToCp1251(text).has_value();
  if (bookText && range->FindText(text, TextFindOptions{upward, wholeWord, matchCase})) {
    if (!interactive) {
      // The hit goes to the top of the view, the text after it below.
      range->ScrollIntoView(CppWebBrowser1);
    } else {
      // Into view, clear of the find dialog where it covers the page.
      int covered = 0;
      if (FormFind && FormFind->isVisible()) {
        const QRect view(CppWebBrowser1->mapToGlobal(QPoint(0, 0)), CppWebBrowser1->size());
        const QRect dialog = FormFind->frameGeometry();
        if (dialog.intersects(view)) covered = view.bottom() - dialog.top() + 1;
      }
      CppWebBrowser1->ScrollTo(range->GetBookmark(), false, covered);
    }
    range->Select(CppWebBrowser1);
    FindBookmark = range->GetBookmark();
  } else {
    CppWebBrowser1->ClearSelection();
    if (interactive) SkinMessage.ShowSkinMessage(QStringLiteral("Поиск в документе завершен."));
    FindBookmark.clear();
  }
  return 0;
}

void MainWindow::ShowFindDialog(bool show) {
  // The bottom-left corner of the main window, wherever the dialog was dragged.
  const QRect main = frameGeometry();
  int height = FormFind->frameGeometry().height();
  // Before its first showing the dialog's frame is unknown: it has the main window's.
  if (height == FormFind->height()) height += main.height() - this->height();
  FormFind->move(main.left(), main.top() + main.height() - height);
  SeSkinBtnFind->setChecked(show);
  if (show) {
    FormFind->show();
    FormFind->raise();
    FormFind->activateWindow();
  } else {
    FormFind->hide();
  }
}

void MainWindow::FindDialogHidden() { SeSkinBtnFind->setChecked(false); }

void MainWindow::SeSkinBtnFindMouseUp() {
  // The button has already toggled itself on this left-button release.
  ShowFindDialog(SeSkinBtnFind->isChecked());
}

void MainWindow::PM_FindClick() { ShowFindDialog(true); }

}  // namespace spravka
