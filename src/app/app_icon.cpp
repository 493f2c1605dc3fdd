#include "app/app_icon.h"

// The pictures live in a resource of this static library: pull it in explicitly.
static void InitDesktopResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(desktop);
    return true;
  }();
  (void)done;
}

namespace spravka {

QIcon ApplicationIcon() {
  InitDesktopResources();
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/desktop/spravka-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace spravka
