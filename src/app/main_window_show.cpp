// The showing sequence of the main window and its start-up steps.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTabWidget>

#include "app/main_window.h"
#include "core/book/book_config.h"
#include "core/book/data_paths.h"
#include "core/book/lists_loading.h"
#include "ui/about/about_dialog.h"
#include "ui/common/text_convert.h"
#include "ui/contents/contents_tab.h"

namespace spravka {

void MainWindow::ApplySkin() {
  skin_ = LoadSkinFile(appDir_);
  if (!skin_) return;
  previousAppStyleSheet_ = qApp->styleSheet();
  qApp->setStyleSheet(skin_->styleSheet);
}

bool MainWindow::ReadConfig() {
  const BookConfig config = ReadBookConfig(appDir_);
  book_.title = config.bookTitle;
  if (!config.bookTitle.empty()) {
    setWindowTitle(FromCp1251(config.bookTitle));
    aboutDialog_->SetBookTitle(FromCp1251(config.bookTitle));
  }
  if (config.IsValid()) return true;
  messages_.ShowSkinError(QString::fromUtf8(kConfigErrorText));
  options_.exitProcess(-1);
  return false;  // reached only when the exit was replaced
}

bool MainWindow::LoadDicLists() {
  std::string error;
  if (spravka::LoadDicLists(appDir_, book_.Dic, error)) return true;
  messages_.ShowException(QString::fromStdString(error));
  return false;
}

bool MainWindow::LoadCrossLists() {
  std::string error;
  if (spravka::LoadCrossLists(appDir_, book_.Cross, error)) return true;
  messages_.ShowException(QString::fromStdString(error));
  return false;
}

bool MainWindow::StartLoadingLists() {
  // A list that cannot be opened is reported here, ending the sequence as
  // before; the rest are read while the first page comes up.
  if (!FirstUnreadableList(appDir_).empty()) return LoadDicLists() && LoadCrossLists();
  listsLoad_ = std::make_unique<BackgroundListsLoad>(
      appDir_, book_.Dic, book_.Cross,
      [this](const std::string& error) {
        if (error.empty()) return;  // a list that went away after it was opened
        QMetaObject::invokeMethod(
            this, [this, error] { messages_.ShowException(QString::fromStdString(error)); }, Qt::QueuedConnection);
      },
      options_.listsLoadHold);
  return true;
}

void MainWindow::WaitForLists() const {
  if (listsLoad_) listsLoad_->Wait();
}

void MainWindow::RunShowSequence() {
  ApplySkin();
  if (!ReadConfig()) return;
  if (!LoadContents()) return;
  if (!StartLoadingLists()) return;
  if (skin_) resultsSkin_ = skin_->item;
  tabs_->setCurrentIndex(TabOf(Origin::Contents));
  contentsTab_->setFocus();
}

}  // namespace spravka
