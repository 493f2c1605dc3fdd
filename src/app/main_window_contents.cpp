// The contents tab in the main window: loading the contents file into the
// shared topic lists, and opening the topic the reader chose in the tree.
#include <QTabWidget>

#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/contents/contents_tab.h"

namespace spravka {

void MainWindow::CreateContentsTab() {
  TabMain = new ContentsTab(TopicTitles, TopicFiles, TopicLines);
  SeSkinPageControl1->addTab(TabMain, QStringLiteral("Содержание"));
}

void MainWindow::ConnectContents() {
  connect(TabMain, &ContentsTab::openTopicRequested, this, [this](int topic) { OpenTopic(topic, OriginContents); });
}

bool MainWindow::LoadContents() {
  Contents contents;
  std::string error;
  const bool loaded = LoadContentsFile(AppDir, contents, error);
  TopicTitles = std::move(contents.TopicTitles);
  TopicFiles = std::move(contents.TopicFiles);
  TopicLines = std::move(contents.lines);
  if (!loaded) {
    SkinMessage.ShowException(QString::fromStdString(error));
    return false;
  }
  for (const ContentsReport& report : contents.reports) SkinMessage.ShowPlain(FromCp1251(ContentsReportText(report)));
  TabMain->ShowTopics();
  TabMain->SelectTopicNode(0);
  return true;
}

}  // namespace spravka
