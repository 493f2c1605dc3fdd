// The core reader: every kind of book file has a size limit, anything but a
// regular file is refused without blocking, and the resolver and the reader
// say why they refused.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/book/book_config.h"
#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "core/book/data_paths.h"
#include "core/contents/contents_parser.h"
#include "core/dictionary/dictionary_article.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

namespace fs = std::filesystem;
using test::TempBook;

// Checks how book files are refused: by size, by file type, by permissions and by a path that
// leads out of the book. The tests build such files in a temporary book, then compare the reason
// given by ReadWholeFile, ProbeFile and BookDir with the expected one. Later tests go up to the
// loaders for the configuration, contents, lists and articles, which must pass the refusal on as
// their own failure. Where a reason is returned through a pointer, the variable is often preset to
// a different value, so that a call that leaves it alone is noticed.
constexpr BookFileKind kKinds[] = {BookFileKind::Config,  BookFileKind::Contents, BookFileKind::List,
                                   BookFileKind::Article, BookFileKind::Page,     BookFileKind::Picture,
                                   BookFileKind::Skin};

// A file of `size` bytes that takes no disk space.
fs::path Sparse(const TempBook& book, const std::string& name, std::uintmax_t size) {
  // Creates the file, which resize_file needs, and empties an earlier one of the same name; the
  // tests reuse "over" for each kind.
  book.Write(name, "");
  const fs::path path = book.root() / name;
  // The added length reads as zeros and is stored as a hole where the file system supports that,
  // so even 100 GB can be made at once.
  fs::resize_file(path, size);
  return path;
}

TEST(ReadLimits, AFileOverItsKindsLimitIsRefusedAsTooLarge) {
  TempBook book;
  // The shift is done in a wide unsigned type: 100 << 30 is 107374182400, too large for a 32-bit
  // int.
  const fs::path huge = Sparse(book, "huge", std::uintmax_t{100} << 30);
  for (const BookFileKind kind : kKinds) {
    // One byte past the limit is the smallest size that must fail, for Config 1048576 + 1 =
    // 1048577.
    const fs::path over = Sparse(book, "over", ReadLimit(kind) + 1);
    ReadProblem why = ReadProblem::None;
    EXPECT_FALSE(ReadWholeFile(over, kind, &why).has_value()) << static_cast<int>(kind);
    EXPECT_EQ(why, ReadProblem::TooLarge) << static_cast<int>(kind);
    EXPECT_EQ(ProbeFile(over, kind), ReadProblem::TooLarge);
    // Reset, or the TooLarge left from the file before would satisfy the check below.
    why = ReadProblem::None;
    EXPECT_FALSE(ReadWholeFile(huge, kind, &why).has_value());
    EXPECT_EQ(why, ReadProblem::TooLarge);
  }
  // Without a kind, a file is read as a page.
  EXPECT_FALSE(ReadWholeFile(Sparse(book, "page", ReadLimit(BookFileKind::Page) + 1)).has_value());
}

// The limit itself is still allowed. Reading succeeds here, so the whole content is held in
// memory: 1 MB for these two kinds, where Contents would take 256 MB.
TEST(ReadLimits, AFileOfExactlyTheLimitIsRead) {
  TempBook book;
  for (const BookFileKind kind : {BookFileKind::Config, BookFileKind::Skin}) {
    const fs::path at = Sparse(book, "at", ReadLimit(kind));
    // Preset to a failure, so a successful read has to set it back to None.
    ReadProblem why = ReadProblem::TooLarge;
    const auto text = ReadWholeFile(at, kind, &why);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), ReadLimit(kind));
    EXPECT_EQ(why, ReadProblem::None);
  }
}

TEST(ReadLimits, TheLimitsAsStated) {
  // A megabyte here is 1048576 bytes, so the Article limit is 16777216 bytes and its message says
  // 16 MB.
  constexpr std::uintmax_t MB = 1 << 20;
  EXPECT_EQ(ReadLimit(BookFileKind::Config), 1 * MB);
  EXPECT_EQ(ReadLimit(BookFileKind::Skin), 1 * MB);
  EXPECT_EQ(ReadLimit(BookFileKind::Article), 16 * MB);
  EXPECT_EQ(ReadLimit(BookFileKind::Page), 128 * MB);
  EXPECT_EQ(ReadLimit(BookFileKind::Picture), 8 * MB);
  EXPECT_EQ(ReadLimit(BookFileKind::List), 128 * MB);
  EXPECT_EQ(ReadLimit(BookFileKind::Contents), 256 * MB);
  EXPECT_EQ(ReadProblemText(ReadProblem::TooLarge, BookFileKind::Article), "larger than 16 MB");
}

// What is no regular file is refused for what it is, and a pipe does not
// wait for a writer (a blocking open would hang this test).
TEST(ReadLimits, WhatIsNoRegularFileIsRefusedWithoutBlocking) {
  TempBook book;
  book.Write("dir/x", "x");
  ASSERT_EQ(::mkfifo((book.root() / "pipe").c_str(), 0644), 0);
  const fs::path socketPath = book.root() / "sock";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly smaller, to leave room for the ending zero byte; the copy below would otherwise cut
  // the path short.
  ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
  socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
  // Binding is what creates the socket's entry in the file system.
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // A size check alone cannot stop /dev/zero, which reports no length but never ends. In "dir/x/y"
  // the parent is a regular file; that counts as Missing, like a name that does not exist.
  const struct {
    fs::path path;
    ReadProblem why;
  } cases[] = {
      {book.root() / "dir", ReadProblem::NotRegular},  {book.root() / "pipe", ReadProblem::NotRegular},
      {socketPath, ReadProblem::NotRegular},           {"/dev/zero", ReadProblem::NotRegular},
      {book.root() / "nothing", ReadProblem::Missing}, {book.root() / "dir/x/y", ReadProblem::Missing},
      {book.root() / "dir/x", ReadProblem::None},
  };
  for (const auto& c : cases) {
    ReadProblem why = ReadProblem::None;
    EXPECT_EQ(ReadWholeFile(c.path, BookFileKind::Skin, &why).has_value(), c.why == ReadProblem::None) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
    EXPECT_EQ(ProbeFile(c.path, BookFileKind::Skin), c.why) << c.path;
  }
  ::close(sock);
}

TEST(ReadLimits, AFileTheSystemWillNotOpenIsUnreadable) {
  TempBook book;
  book.Write("locked", "x");
  // The child may run as another user and has to get through this folder; only the file's own
  // permissions should stop it.
  fs::permissions(book.root(), fs::perms::all);
  fs::permissions(book.root() / "locked", fs::perms::none);
  // Root opens any file: the read runs as nobody in a child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed first, because after setuid the process may no longer do so. Exit code
    // 2 keeps a failed switch apart from a failed check, which is 1. A run that is not root skips
    // the switch.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ReadProblem why = ReadProblem::None;
    const bool read = ReadWholeFile(book.root() / "locked", BookFileKind::List, &why).has_value();
    const bool probed = ProbeFile(book.root() / "locked", BookFileKind::List) == ReadProblem::Unreadable;
    ::_exit(!read && why == ReadProblem::Unreadable && probed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code has a meaning only after a normal exit; a child killed by a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 2) << "could not become another user";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(BookDir, TheResolverSaysWhyItRefused) {
  TempBook outside;
  // The target exists, so a refusal of the links to it must come from where it lies, not from a
  // missing file.
  outside.Write("secret.txt", "x");
  TempBook book;
  book.Write("Data/Information/p1.htm", "x");
  const fs::path info = book.root() / "Data" / "Information";
  fs::create_symlink(outside.root() / "secret.txt", info / "secret.htm");
  fs::create_directory_symlink(outside.root(), info / "out");
  fs::create_symlink("p1.htm", info / "same.htm");
  const BookDir dir(book.root());
  // Names match without regard to case, and a link is judged by its target: same.htm stays in the
  // book and is accepted. "\Data\..\..\x" climbs from Data to the root and then above it.
  const struct {
    const char* path;
    ReadProblem why;
  } cases[] = {
      {"\\Data\\Information\\P1.HTM", ReadProblem::None},
      {"\\Data\\Information\\same.htm", ReadProblem::None},
      {"\\Data\\Information\\p2.htm", ReadProblem::Missing},
      {"\\Data\\Nothing\\p1.htm", ReadProblem::Missing},
      {"\\Data\\Information\\secret.htm", ReadProblem::Outside},
      {"\\Data\\Information\\out\\secret.txt", ReadProblem::Outside},
      {"\\..\\etc\\passwd", ReadProblem::Outside},
      {"\\Data\\..\\..\\x", ReadProblem::Outside},
  };
  for (const auto& c : cases) {
    // No row expects TooLarge, so a reason that was never written fails in each of them.
    ReadProblem why = ReadProblem::TooLarge;
    EXPECT_EQ(dir.Resolve(c.path, &why).has_value(), c.why == ReadProblem::None) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
    EXPECT_EQ(dir.Probe(c.path, BookFileKind::Page), c.why) << c.path;
    why = ReadProblem::TooLarge;
    EXPECT_EQ(dir.Read(c.path, BookFileKind::Page, &why).has_value(), c.why == ReadProblem::None) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
}

// Each reader of the book refuses a huge file with its usual failure and goes on.
TEST(ReadLimits, EveryLoaderRefusesAHugeFile) {
  TempBook book;
  // The two word lists stay small and readable, so that LoadDicLists succeeds and only the article
  // of entry 0, abazhur.txt, is refused.
  book.WriteText("data/cfg/lb.bs", "Абажур\r\n");
  book.WriteText("data/cfg/lb_1.bs", "abazhur\r\n");
  for (const char* path :
       {"Data/Shared/config.ini", "Data/Shared/index.cfg", "data/cfg/cross.cd", "data/term/abazhur.txt"}) {
    Sparse(book, path, std::uintmax_t{100} << 30);
  }
  const BookDir dir(book.root());
  const std::string root = book.root().string();

  const BookConfig config = ReadBookConfig(dir);
  EXPECT_FALSE(config.IsValid());
  EXPECT_EQ(config.problem, ReadProblem::TooLarge);

  Contents contents;
  std::string error;
  EXPECT_FALSE(LoadContentsFile(dir, contents, error));
  EXPECT_EQ(error, "Cannot open file " + root + "/Data/Shared/index.cfg");

  ListLines list;
  ReadProblem why = ReadProblem::None;
  EXPECT_FALSE(LoadListFile(dir, DataPaths::CrossWords, list, error, &why));
  EXPECT_EQ(why, ReadProblem::TooLarge);
  // The message spells the path as the program asks for it, "data/Cfg", although the folder was
  // created as "data/cfg".
  EXPECT_EQ(error, "Cannot open file " + root + "/data/Cfg/cross.cd");

  DicLists dic;
  ASSERT_TRUE(LoadDicLists(dir, dic, error));
  // A refused article must leave the caller's text as it was.
  std::string text = "kept";
  why = ReadProblem::None;
  EXPECT_FALSE(ReadDicArticle(dir, dic, 0, text, error, &why));
  EXPECT_EQ(why, ReadProblem::TooLarge);
  EXPECT_EQ(error, "Cannot open file " + root + "/data/Term/abazhur.txt");
  EXPECT_EQ(text, "kept");
}

TEST(ReadLimits, AConfigurationThatIsNoFileSaysSo) {
  TempBook book;
  // Brings the folder into being, since mkfifo creates no parent folders.
  book.Write("Data/Shared/x", "");
  ASSERT_EQ(::mkfifo((book.root() / "Data/Shared/config.ini").c_str(), 0644), 0);
  const BookConfig config = ReadBookConfig(BookDir(book.root()));
  EXPECT_FALSE(config.IsValid());
  EXPECT_EQ(config.problem, ReadProblem::NotRegular);
}

}  // namespace
}  // namespace spravka
