#include "app/no_settings.h"

#include <QSettings>
#include <QTemporaryDir>

namespace spravka {

namespace {

QTemporaryDir* g_folder = nullptr;  // once KeepNoSettings made it

}  // namespace

QString KeepNoSettings() {
  // Lives until exit, when its destructor removes the folder with whatever Qt put in it.
  static QTemporaryDir folder;
  g_folder = &folder;
  if (!folder.isValid()) return {};
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
  return folder.path();
}

void DropSettingsFolder() {
  if (g_folder && g_folder->isValid()) g_folder->remove();
}

}  // namespace spravka
