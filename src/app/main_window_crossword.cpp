// The crossword tab in its place, and opening the page of the word picked in it.
#include <QTabWidget>

#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/crossword/crossword_tab.h"
#include "ui/find/find_dialog.h"
#include "ui/find/page_finder.h"
#include "ui/page/page_view.h"

namespace spravka {

void MainWindow::CreateCrosswordTab() {
  CrossTab = new CrosswordTab(Cross, SkinMessage);
  SeSkinPageControl1->addTab(CrossTab, QStringLiteral("Кроссворд"));
  connect(CrossTab, &CrosswordTab::crossPageRequested, this, &MainWindow::OpenCrossPage);
}

void MainWindow::OpenCrossPage(int word, const CrossTarget& target) {
  PendingFindText = target.text;
  PendingOrigin = OriginCross;
  if (LocationDiffers(target.pagePath)) {
    // DocumentComplete locates the text once the page has loaded.
    CppWebBrowser1->Navigate(FromCp1251(target.pagePath));
    FormFind->Finder().ClearBookmark();  // at once: the page view empties it only when the navigation runs
  } else {
    LocateText(PendingFindText);
  }
  PushHistory(word, OriginCross);
}

}  // namespace spravka
