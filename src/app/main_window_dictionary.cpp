// The dictionary windows beside the main window, and the toolbar button
// that shows and hides the dialog.
#include <QToolButton>

#include "app/main_window.h"
#include "ui/common/tool_button.h"
#include "ui/dictionary/dictionary_windows.h"

namespace spravka {

void MainWindow::CreateDictionaryWindows() {
  dictionary_ = new DictionaryWindows(*this, appDir_, book_.Dic, messages_, *options_.keyboard);
  connect(dictionary_, &DictionaryWindows::dialogVisibilityChanged, dictionaryButton_, &QToolButton::setChecked);
  // The button has already toggled itself on this left-button release.
  connect(dictionaryButton_, &QToolButton::clicked, dictionary_, &DictionaryWindows::DictionaryButtonReleased);
}

}  // namespace spravka
