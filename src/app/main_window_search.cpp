// The full-text search tab in its place, and what its reader's acts do here.
#include <QTabWidget>

#include "app/main_window.h"
#include "ui/contents/contents_tab.h"
#include "ui/page/page_view.h"
#include "ui/search/search_tab.h"

namespace spravka {

void MainWindow::CreateSearchTab() {
  searchTab_ = new SearchTab(appDir_, book_.TopicTitles, book_.TopicFiles, resultsSkin_);
  tabs_->addTab(searchTab_, QStringLiteral("Общий поиск"));
  connect(searchTab_, &SearchTab::openTopicRequested, this,
          [this](int topic, int origin, const SearchTab::MarkQuery& query) {
            if (const auto from = OriginOf(origin)) OpenTopic(topic, *from, query);
          });
  connect(searchTab_, &SearchTab::contentsRequested, this, [this](int topic) {
    tabs_->setCurrentIndex(TabOf(Origin::Contents));
    contentsTab_->setFocus();
    if (topic >= 0) contentsTab_->SelectTopicNode(topic);
  });
  connect(searchTab_, &SearchTab::searchFoundNothing, this, [this] {
    // A query found nowhere leaves no marks of an earlier one on the page.
    if (!pageView_->Marks().empty()) pageView_->Mark({});
  });
}

}  // namespace spravka
