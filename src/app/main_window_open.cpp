// Opening topics of the contents and keeping the navigation history.
#include <QCheckBox>
#include <QToolButton>

#include "app/main_window.h"
#include "core/book/data_paths.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"

namespace spravka {

int MainWindow::OpenTopic(int topic, int origin) {
  if (topic < 0 || static_cast<std::size_t>(topic) >= TopicTitles.size() ||
      static_cast<std::size_t>(topic) >= TopicFiles.size()) {
    return -1;
  }
  const std::string& file = TopicFiles[static_cast<std::size_t>(topic)];
  if (file.empty()) return -1;  // a folder or an empty line
  const std::string path = std::string(DataPaths::Information) + file;

  // Shown only when the page on screen is the topic's page: the current
  // history entry may name it while a followed link shows another page.
  if (!LocationDiffers(path)) {
    MarkLastSearchQuery();
    return 0;
  }
  CppWebBrowser1->Navigate(FromCp1251(path));
  PushHistory(topic, origin);
  PendingOrigin = static_cast<std::uint8_t>(origin);
  return 0;
}

void MainWindow::PushHistory(int index, int origin) {
  if (History.Push(index, origin)) UpdateNavButtons();
}

void MainWindow::UpdateNavButtons() {
  SeSkinBtnBack->setEnabled(History.CanGoBack());
  SeSkinBtnForward->setEnabled(History.CanGoForward());
}

bool MainWindow::LocationDiffers(std::string_view path) const {
  // The anchor is a place in the page on screen, not another page.
  const auto location = ToCp1251(CppWebBrowser1->LocationURL().section(QLatin1Char('#'), 0, 0));
  return !location || spravka::LocationDiffers(*location, path);
}

}  // namespace spravka
