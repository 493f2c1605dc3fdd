/*
 * Replaces a file's contents as a whole with POSIX calls. The path is resolved to its target, the
 * bytes go to a temporary file beside it, and the rename over the target runs only after writing,
 * syncing and closing have all succeeded.
 */
#include "ui/page/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace spravka {
namespace {

QString ErrnoText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// One write may take fewer bytes than asked, so the loop goes on from where it stopped. A call
// interrupted by a signal is repeated; on false, errno still holds the cause.
bool WriteAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
  QFileInfo target(path);
  if (target.isSymLink()) {
    const QString pointed = target.canonicalFilePath();
    if (!pointed.isEmpty()) target = QFileInfo(pointed);
  }
  if (target.exists() && !target.isFile()) {
    error = QStringLiteral("%1 is not a regular file").arg(path);
    return false;
  }
  const QByteArray final = QFile::encodeName(target.absoluteFilePath());
  const QByteArray folder = QFile::encodeName(target.absolutePath());

  // Open with 0666: the umask makes the mode of a new file of the reader's.
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder + "/." + QFile::encodeName(target.fileName()) + '.' +
                QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
    // O_EXCL refuses a name that is already there. Only that case is worth another random name;
    // any other error ends the attempts.
    fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = QStringLiteral("cannot create a file in %1: %2").arg(target.absolutePath(), ErrnoText(errno));
    return false;
  }
  bool ok = WriteAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
  // Saved at once, because close and unlink may overwrite errno.
  int code = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (ok && ::rename(temporary.constData(), final.constData()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(temporary.constData());
    error = ErrnoText(code);
    return false;
  }
  // The rename itself lasts once the folder is synced.
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is not reported, since the new file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace spravka
