#pragma once

#include <QString>

namespace spravka {

// The program keeps no settings, but Qt's own dialogs (the print dialog's
// file chooser) save theirs through QSettings. Pointing the user scope at a
// private temporary folder, removed when the program ends, keeps anything
// from being written to the reader's configuration. Call it once, after the
// application object exists and before any dialog; returns that folder.
QString KeepNoSettings();

// Removes that folder now, for an exit that runs no destructors.
void DropSettingsFolder();

}  // namespace spravka
