// The showing sequence of the main window and its start-up steps.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include "about/UnitAbout.h"
#include "app/Unit1.h"
#include "app/book_config.h"
#include "app/data_paths.h"
#include "app/text_convert.h"

namespace spravka {

// With no skin loaded, the application's style sheet and previousAppStyleSheet_ stay untouched.
// Otherwise the old sheet is saved before the new one replaces it, since it can't be read back
// afterwards.
void TForm1::ApplySkin() {
  skin_ = LoadSkinFile(AppDir);
  if (!skin_) return;
  previousAppStyleSheet_ = qApp->styleSheet();
  qApp->setStyleSheet(skin_->styleSheet);
}

// Needs FormAbout to exist already. A title that was read is applied even when the configuration
// then proves invalid.
bool TForm1::ReadConfig() {
  const BookConfig config = ReadBookConfig(AppDir);
  if (!config.bookTitle.empty()) {
    setWindowTitle(FromCp1251(config.bookTitle));
    FormAbout->laVersion->setText(FromCp1251(config.bookTitle));
  }
  ProductId = config.productId;
  if (config.IsValid()) return true;
  SkinMessage.ShowSkinError(QString::fromUtf8(kConfigErrorText));
  options_.exitProcess(-1);
  return false;  // reached only when the exit was replaced
}

bool TForm1::LoadDicLists() {
  std::string error;
  // The qualifier is needed: the member of the same name hides the namespace's function here.
  if (spravka::LoadDicLists(AppDir, Dic, error)) return true;
  SkinMessage.ShowException(QString::fromStdString(error));
  return false;
}

bool TForm1::LoadCrossLists() {
  std::string error;
  if (spravka::LoadCrossLists(AppDir, Cross, error)) return true;
  SkinMessage.ShowException(QString::fromStdString(error));
  return false;
}

// Each loading step that fails has already shown its message and ends the sequence, so the tab and
// the focus are set only after every list is in.
void TForm1::FormShow() {
  ApplySkin();
  if (!ReadConfig()) return;
  if (!LoadContents()) return;
  if (!LoadDicLists()) return;
  if (!LoadCrossLists()) return;
  if (skin_) ResultsSkinObject = skin_->item;
  SeSkinPageControl1->setCurrentIndex(0);
  TreeCat->setFocus();
}

}  // namespace spravka
