#include "app/no_settings.h"

#include <QSettings>
#include <QTemporaryDir>

namespace spravka {

QString KeepNoSettings() {
  // Lives until exit, when its destructor removes the folder with whatever Qt put in it.
  static QTemporaryDir folder;
  if (!folder.isValid()) return {};
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
  return folder.path();
}

}  // namespace spravka
