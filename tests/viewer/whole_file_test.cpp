/*
 * Checks WriteWholeFile against a real file system: the bytes written, the file mode, and what is
 * left behind after success or failure. Each case works in its own temporary folder and lists that
 * folder afterwards, so a stray file fails the test as surely as wrong content does. Two scope
 * guards change settings of the whole process, the umask and the file size limit, and put them
 * back when they go out of scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "ui/page/whole_file.h"

namespace spravka {
namespace {

// A file that can't be opened gives a marker text instead of an empty array, so it is not mistaken
// for an empty file.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The explicit chmod sets the exact mode whatever the umask is. A failed ASSERT here leaves this
// helper but not the test that called it.
void WriteOld(const QString& path, const QByteArray& bytes, mode_t mode) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// On failure this returns all the permission bits, a value that none of the mode cases expects.
mode_t ModeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 07777;
  return info.st_mode & 07777;
}

// Hidden and system entries are included so that leftovers with such names show up too, and
// sorting by name gives lists that can be compared directly.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Sets the umask for one test and puts the old one back.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskScope() { ::umask(old_); }

 private:
  mode_t old_;
};

// Writes past `limit` bytes fail in this process (EFBIG), as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process. With the signal ignored, the write that crosses the
    // limit returns an error that the code under test can handle.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    // Lowering the soft limit alone keeps the hard limit, so the destructor can raise it again
    // without special rights.
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

struct ModeCase {
  mode_t umask;
  bool oldFile;  // an old file of mode 0600 is there before
  mode_t expected;
};

TEST(WholeFile, TheFileHoldsEveryByteAndTheModeFollowsTheUmask) {
  // The expected mode is 0666 without the umask bits: 027 gives 0640. The cases over an old file
  // show that its mode 0600 is not carried over.
  const ModeCase cases[] = {
      {022, false, 0644}, {077, false, 0600}, {002, false, 0664}, {022, true, 0644}, {027, true, 0640},
  };
  const QByteArray bytes = QByteArray("%PDF-1.4\n") + QByteArray(70000, 'x') + "\n%%EOF\n";
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << (c.oldFile ? " over an old file" : ""));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    if (c.oldFile) WriteOld(path, "old", 0600);
    UmaskScope mask(c.umask);
    QString error;
    ASSERT_TRUE(WriteWholeFile(path, bytes, error)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(ModeOf(path), c.expected) << std::oct << ModeOf(path);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
  }
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAsItWasAndNoPartOfTheNewOne) {
  const QByteArray old = QByteArray("%PDF-1.4 old\n") + QByteArray(3000, 'o') + "\n%%EOF\n";
  const QByteArray bytes = QByteArray("%PDF-1.4 new\n") + QByteArray(70000, 'n') + "\n%%EOF\n";
  for (const bool oldFile : {true, false}) {
    SCOPED_TRACE(oldFile ? "over an old file" : "to a new name");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    if (oldFile) WriteOld(path, old, 0644);
    QString error;
    bool written = true;
    {
      // The new content is over 70000 bytes, so it fails partway at 16384. The inner block lifts
      // the limit before the checks run.
      const FileSizeLimit limit(16384);
      written = WriteWholeFile(path, bytes, error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    if (oldFile) {
      EXPECT_EQ(ReadAll(path), old);
      EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
    } else {
      EXPECT_EQ(Entries(dir.path()), QStringList());
    }
  }
}

TEST(WholeFile, AMissingFolderOrAFolderAsTheTargetIsRefusedWithAMessage) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(WriteWholeFile(dir.filePath(QStringLiteral("none/out.pdf")), "x", error));
  EXPECT_TRUE(error.contains(dir.filePath(QStringLiteral("none")))) << error.toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
  // Cleared so that the message of the first refusal can't satisfy the check on the second.
  error.clear();
  EXPECT_FALSE(WriteWholeFile(dir.filePath(QStringLiteral("folder")), "x", error));
  EXPECT_TRUE(error.contains(QStringLiteral("not a regular file"))) << error.toStdString();
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
  EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("folder")});
}

TEST(WholeFile, ALinkIsWrittenThroughToTheFileItNames) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("real.pdf"));
  const QString link = dir.filePath(QStringLiteral("link.pdf"));
  WriteOld(file, "old", 0644);
  ASSERT_TRUE(QFile::link(file, link));
  QString error;
  ASSERT_TRUE(WriteWholeFile(link, "new", error)) << error.toStdString();
  // Had the link itself been replaced by a new file, this would fail even though reading through
  // the link's name gave the right bytes.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadAll(file), QByteArray("new"));
  EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("link.pdf"), QStringLiteral("real.pdf")}));
}

}  // namespace
}  // namespace spravka
