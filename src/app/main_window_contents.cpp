// The contents tab in the main window: loading the contents file into the
// book's topic lists, and the tab's tree over them.
#include <QTabWidget>

#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/contents/contents_tab.h"

namespace spravka {

void MainWindow::CreateContentsTab() {
  contentsTab_ = new ContentsTab(book_.TopicTitles, book_.TopicFiles, book_.TopicLines);
  tabs_->addTab(contentsTab_, QStringLiteral("Содержание"));
  connect(contentsTab_, &ContentsTab::openTopicRequested, this,
          [this](int topic) { OpenTopic(topic, Origin::Contents); });
}

bool MainWindow::LoadContents() {
  Contents contents;
  std::string error;
  const bool loaded = LoadContentsFile(appDir_, contents, error);
  book_.TopicTitles = std::move(contents.TopicTitles);
  book_.TopicFiles = std::move(contents.TopicFiles);
  book_.TopicLines = std::move(contents.lines);
  if (!loaded) {
    messages_.ShowException(QString::fromStdString(error));
    return false;
  }
  for (const ContentsReport& report : contents.reports) messages_.ShowPlain(FromCp1251(ContentsReportText(report)));
  contentsTab_->ShowTopics();
  contentsTab_->SelectTopicNode(0);
  return true;
}

}  // namespace spravka
