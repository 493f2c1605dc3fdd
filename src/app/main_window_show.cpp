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
  skin_ = LoadSkinFile(AppDir);
  if (!skin_) return;
  previousAppStyleSheet_ = qApp->styleSheet();
  qApp->setStyleSheet(skin_->styleSheet);
}

bool MainWindow::ReadConfig() {
  const BookConfig config = ReadBookConfig(AppDir);
  if (!config.bookTitle.empty()) {
    setWindowTitle(FromCp1251(config.bookTitle));
    FormAbout->SetBookTitle(FromCp1251(config.bookTitle));
  }
  if (config.IsValid()) return true;
  SkinMessage.ShowSkinError(QString::fromUtf8(kConfigErrorText));
  options_.exitProcess(-1);
  return false;  // reached only when the exit was replaced
}

bool MainWindow::LoadDicLists() {
  std::string error;
  if (spravka::LoadDicLists(AppDir, Dic, error)) return true;
  SkinMessage.ShowException(QString::fromStdString(error));
  return false;
}

bool MainWindow::LoadCrossLists() {
  std::string error;
  if (spravka::LoadCrossLists(AppDir, Cross, error)) return true;
  SkinMessage.ShowException(QString::fromStdString(error));
  return false;
}

bool MainWindow::StartLoadingLists() {
  // A list that cannot be opened is reported here, ending the sequence as
  // before; the rest are read while the first page comes up.
  if (!FirstUnreadableList(AppDir).empty()) return LoadDicLists() && LoadCrossLists();
  listsLoad_ = std::make_unique<BackgroundListsLoad>(
      AppDir, Dic, Cross,
      [this](const std::string& error) {
        if (error.empty()) return;  // a list that went away after it was opened
        QMetaObject::invokeMethod(
            this, [this, error] { SkinMessage.ShowException(QString::fromStdString(error)); }, Qt::QueuedConnection);
      },
      options_.listsLoadHold);
  return true;
}

void MainWindow::WaitForLists() const {
  if (listsLoad_) listsLoad_->Wait();
}

void MainWindow::FormShow() {
  ApplySkin();
  if (!ReadConfig()) return;
  if (!LoadContents()) return;
  if (!StartLoadingLists()) return;
  if (skin_) ResultsSkinObject = skin_->item;
  SeSkinPageControl1->setCurrentIndex(0);
  TabMain->setFocus();
}

}  // namespace spravka
