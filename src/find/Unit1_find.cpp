// Find in page: the engine on the page on screen and the main window's side
// of the find dialog.
#include <QAction>
#include <QToolButton>

#include "app/Unit1.h"
#include "app/text_convert.h"
#include "find/UnitFind.h"
#include "find/find_range.h"
#include "viewer/page_view.h"
#include "viewer/text_range.h"

namespace spravka {

void TForm1::CreateFormFind() {
  FormFind = new TFormFind(*this);
  connect(SeSkinBtnFind, &QToolButton::clicked, this, &TForm1::SeSkinBtnFindMouseUp);
  connect(PM_Find, &QAction::triggered, this, &TForm1::PM_FindClick);
}

int TForm1::FindInPage(const QString& text, bool matchCase, bool wholeWord, bool upward, bool interactive) {
  std::optional<TextRange> range = PageBodyRange(CppWebBrowser1);
  if (!range) return -1;
  if (!CppWebBrowser1->TextReady()) {
    // The page has just opened: the find runs once its text is in.
    CppWebBrowser1->WhenTextReady([this, text, matchCase, wholeWord, upward, interactive] {
      FindInPage(text, matchCase, wholeWord, upward, interactive);
    });
    return 0;
  }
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

void TForm1::ShowFindDialog(bool show) {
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

void TForm1::FindDialogHidden() { SeSkinBtnFind->setChecked(false); }

void TForm1::SeSkinBtnFindMouseUp() {
  // The button has already toggled itself on this left-button release.
  ShowFindDialog(SeSkinBtnFind->isChecked());
}

void TForm1::PM_FindClick() { ShowFindDialog(true); }

}  // namespace spravka
