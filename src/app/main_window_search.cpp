// The full-text search tab in its place, and what its reader's acts do here.
#include <QTabWidget>

#include "app/main_window.h"
#include "ui/contents/contents_tab.h"
#include "ui/page/page_view.h"
#include "ui/search/search_tab.h"

namespace spravka {

void MainWindow::CreateSearchTab() {
  TabGlobSearch = new SearchTab(AppDir, TopicTitles, TopicFiles, ResultsSkinObject);
  SeSkinPageControl1->addTab(TabGlobSearch, QStringLiteral("Общий поиск"));
  connect(TabGlobSearch, &SearchTab::openTopicRequested, this,
          [this](int topic, int origin) { OpenTopic(topic, origin); });
  connect(TabGlobSearch, &SearchTab::contentsRequested, this, [this](int topic) {
    SeSkinPageControl1->setCurrentIndex(OriginContents);
    TabMain->setFocus();
    if (topic >= 0) TabMain->SelectTopicNode(topic);
  });
  connect(TabGlobSearch, &SearchTab::searchFoundNothing, this, [this] {
    // A query found nowhere leaves no marks of an earlier one on the page.
    if (!CppWebBrowser1->Marks().empty()) CppWebBrowser1->Mark({});
  });
}

}  // namespace spravka
