#pragma once

#include <QByteArray>
#include <QString>

namespace spravka {

// Puts bytes into the file at path so that the file is either as it was or
// holds all of them: they go to a new file in the same folder, which is
// synced and then renamed over the old one. A full disk or any other
// failure leaves the old file untouched and no new file behind. The file
// gets the mode the umask gives a new file, also when one was there before.
// A symbolic link is written through to the file it names; a target that is
// there but not a regular file is refused. On failure, error says why
// (the system's words, or which folder refused a new file).
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace spravka
