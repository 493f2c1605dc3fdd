// The skin is read like every book file and names nothing outside the book;
// Qt's own dialogs keep no settings in the reader's configuration.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QSettings>
#include <filesystem>
#include <map>

#include "app/no_settings.h"
#include "core/book/book_dir.h"
#include "support/temp_book.h"
#include "ui/common/skin.h"

namespace spravka {
namespace {

using test::TempBook;
namespace fs = std::filesystem;

// ConfineSkinUrls takes its verdict on a URL from the callback, so a one-entry map replaces the
// book lookup here. A URL with an answer is written back as a quoted url("..."), whatever quoting
// or letter case the sheet used. A refused one has its whole url(...) replaced by none, and the
// rest of the rule stays.
TEST(SkinUrls, EveryUrlBecomesACheckedPathOrNone) {
  const std::map<QString, QString> known = {{QStringLiteral("a.png"), QStringLiteral("/book/Data/skins/a.png")}};
  QList<QString> asked;
  const SkinUrlResolver resolve = [&](const QString& url) -> std::optional<QString> {
    // Records the text as the scanner hands it over, so that the checks after the loop can tell
    // what was really asked.
    asked << url;
    const auto it = known.find(url);
    return it == known.end() ? std::nullopt : std::optional<QString>(it->second);
  };
  const struct {
    const char* sheet;
    const char* confined;
  } cases[] = {
      {"a { image: url(a.png) }", "a { image: url(\"/book/Data/skins/a.png\") }"},
      {"a { image: URL( 'a.png' ) }", "a { image: url(\"/book/Data/skins/a.png\") }"},
      {"a { image: url(\"a.png\") }", "a { image: url(\"/book/Data/skins/a.png\") }"},
      {"a { image: url(/etc/passwd) }", "a { image: none }"},
      {"a { image: url() }", "a { image: none }"},
      // Escapes decode before the scanner reads a token, as Qt reads them.
      {"a { image: \\75rl(\\2f etc/passwd) }", "a { image: none }"},
      {"a { image: u\\rl(a.png) }", "a { image: url(\"/book/Data/skins/a.png\") }"},
      {"a { image: url(a\\5c b) }", "a { image: none }"},
      // A widget's properties can take HTML or a source to load: none is set.
      {"QLabel { qproperty-text: \"<img src=x>\" }", "QLabel { x-skipped-text: \"<img src=x>\" }"},
      {"QLabel { QProperty-source: url(a.png) }", "QLabel { x-skipped-source: url(\"/book/Data/skins/a.png\") }"},
      // An unclosed url() ends the sheet.
      {"a { color: red } b { image: url(a.png", "a { color: red } b { image: "},
      {"a { color: red }", "a { color: red }"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConfineSkinUrls(QString::fromUtf8(c.sheet), resolve), QString::fromUtf8(c.confined)) << c.sheet;
  }
  EXPECT_TRUE(asked.contains(QStringLiteral("/etc/passwd")));
  EXPECT_TRUE(asked.contains(QStringLiteral("a b")));  // "\5c" decodes to a backslash, which goes
}

// URLs are taken relative to Data/Skins and names match without regard to case, but the answer has
// the spelling on disk: img/bg.PNG gives img/Bg.png. A ../ may leave the skins folder as long as
// the target is in the book, so ../information/img/Roza.png resolves while the long climb to /etc
// does not.
TEST(SkinUrls, ResolvedInTheSkinsFolderAndNeverOutsideTheBook) {
  TempBook outside;
  // The link's target is a real file, so link.png is refused for where it leads and not because it
  // dangles.
  outside.Write("secret.png", "x");
  TempBook book;
  book.Write("Data/Skins/myskin.mskn", "");
  book.Write("Data/Skins/img/Bg.png", "png");
  book.Write("Data/Information/Img/roza.png", "png");
  // A FIFO has a name in the folder but is no regular file; like the directory img, it must be
  // refused although it exists.
  ASSERT_EQ(::mkfifo((book.root() / "Data/Skins/pipe.png").c_str(), 0644), 0);
  fs::create_symlink(outside.root() / "secret.png", book.root() / "Data/Skins/link.png");
  const BookDir dir(book.root());
  // The comparison is by text, and a temporary folder may itself be reached through a link, so the
  // expected paths start from canonical ones.
  const QString skins = QString::fromStdString(fs::canonical(book.root() / "Data/Skins").string());
  const QString info = QString::fromStdString(fs::canonical(book.root() / "Data/Information").string());
  const struct {
    const char* url;
    QString path;  // empty: refused
  } cases[] = {
      {"img/bg.PNG", skins + QStringLiteral("/img/Bg.png")},
      {"../information/img/Roza.png", info + QStringLiteral("/Img/roza.png")},
      {"pipe.png", {}},
      {"link.png", {}},
      {"img", {}},
      {"../../../../../../etc/hostname", {}},
      {"/etc/hostname", {}},
      {"file:///etc/hostname", {}},
      {":/about/logo.png", {}},
      {"C:\\x.png", {}},
      {"missing.png", {}},
  };
  for (const auto& c : cases) {
    const auto resolved = ResolveSkinUrl(dir, QString::fromUtf8(c.url));
    EXPECT_EQ(resolved.value_or(QString()), c.path) << c.url;
  }
}

TEST(SkinFile, ReadLikeEveryBookFile) {
  TempBook book;
  book.Write("Data/Skins/bg.png", "png");
  book.Write("Data/Skins/myskin.mskn", "QWidget { background-image: url(bg.png); border-image: url(/etc/hostname) }");
  const auto skin = LoadSkinFile(BookDir(book.root()));
  ASSERT_TRUE(skin.has_value());
  const QString bg = QString::fromStdString(fs::canonical(book.root() / "Data/Skins/bg.png").string());
  EXPECT_EQ(skin->styleSheet, QStringLiteral("QWidget { background-image: url(\"%1\"); border-image: none }").arg(bg));

  // mkfifo fails on a name that already exists, so the old skin goes first.
  book.Remove("Data/Skins/myskin.mskn");
  ASSERT_EQ(::mkfifo((book.root() / "Data/Skins/myskin.mskn").c_str(), 0644), 0);
  EXPECT_FALSE(LoadSkinFile(BookDir(book.root())).has_value());  // and no wait for a writer

  // The FIFO goes before the name is written again, since a plain open of a FIFO for writing waits
  // for a reader.
  book.Remove("Data/Skins/myskin.mskn");
  book.Write("Data/Skins/myskin.mskn", "");
  // Sets the length only: 100 * 2^30 bytes, about 107 GB, which a file system with sparse files
  // holds without filling the disk. The std::uintmax_t keeps the shift out of int, where it would
  // overflow.
  fs::resize_file(book.root() / "Data/Skins/myskin.mskn", std::uintmax_t{100} << 30);
  EXPECT_FALSE(LoadSkinFile(BookDir(book.root())).has_value());
}

TEST(NoSettings, QtsOwnSettingsGoToAPrivateFolder) {
  // Has to come before the QSettings object below, which settles its file name when it is
  // constructed.
  const QString folder = KeepNoSettings();
  ASSERT_FALSE(folder.isEmpty());
  const QString home = QDir::homePath();
  QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
  // The added slash asks for a path inside the folder: /tmp/ab/x starts with /tmp/a but not with
  // /tmp/a/.
  EXPECT_TRUE(settings.fileName().startsWith(folder + QLatin1Char('/'))) << settings.fileName().toStdString();
  EXPECT_FALSE(folder.startsWith(home + QLatin1Char('/')));
  settings.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///tmp"));
  // setValue may leave the change in memory; sync writes it out, so the file can be looked for
  // right after.
  settings.sync();
  EXPECT_TRUE(QFile::exists(settings.fileName()));
  EXPECT_EQ(KeepNoSettings(), folder);  // once per run
}

}  // namespace
}  // namespace spravka
