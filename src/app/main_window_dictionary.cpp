// The dictionary windows beside the main window, and the toolbar button
// that shows and hides the dialog.
#include <QToolButton>

#include "app/main_window.h"
#include "ui/dictionary/dictionary_windows.h"

namespace spravka {

void MainWindow::CreateDictionaryWindows() {
  Dictionary = new DictionaryWindows(*this, AppDir, Dic, SkinMessage, *options_.keyboard);
  connect(Dictionary, &DictionaryWindows::dialogVisibilityChanged, BtnDic, &QToolButton::setChecked);
  // The button has already toggled itself on this left-button release.
  connect(BtnDic, &QToolButton::clicked, Dictionary, &DictionaryWindows::DictionaryButtonReleased);
}

}  // namespace spravka
