// The crossword tab in its place; the page of the word picked in it opens
// through the navigation (main_window_navigation.cpp).
#include <QTabWidget>

#include "app/main_window.h"
#include "ui/crossword/crossword_tab.h"

namespace spravka {

void MainWindow::CreateCrosswordTab() {
  crosswordTab_ = new CrosswordTab(book_.Cross, messages_);
  tabs_->addTab(crosswordTab_, QStringLiteral("Кроссворд"));
  connect(crosswordTab_, &CrosswordTab::crossPageRequested, this, &MainWindow::OpenCrossPage);
}

}  // namespace spravka
