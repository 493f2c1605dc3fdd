/*
 * Checks which folder ChooseBookDir opens: one named by the caller, the executable's own
 * directory, or the installed sample book. Each layout is built under a temporary prefix, and the
 * result is compared as a path. The relative cases also change the working directory, which the
 * whole process shares, so a guard object puts it back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/book/book_dir.h"
#include "core/book/book_location.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

namespace fs = std::filesystem;
using test::TempBook;

// Runs in a directory and goes back after.
class InDirectory final {
 public:
  // The old directory is stored in the initializer list, which runs before the body changes it.
  explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~InDirectory() { fs::current_path(previous_); }
  // A copy would restore the directory a second time when destroyed, so copying is ruled out.
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path previous_;
};

// A prefix with an executable directory "bin" and, maybe, an installed
// sample book under "share/spravka/book".
struct Layout {
  const char* what;
  const char* besideExecutable;  // "" none, "book" a whole book, "broken" Data without config, "data" lower case
  bool installedBook;
  const char* expected;  // "bin" or "installed"
};

// The presence of a Data folder decides, not whether the book in it is usable. A broken book
// beside the executable must be opened so that its error is seen and not hidden behind the sample.
TEST(ChooseBookDir, TheInstalledBookOnlyWhenNoDataFolderStandsBesideTheExecutable) {
  const Layout layouts[] = {
      {"a book beside the executable", "book", true, "bin"},
      {"a broken book beside the executable is reported, not replaced", "broken", true, "bin"},
      {"the folder is found whatever its case", "data", true, "bin"},
      {"nothing beside: the installed book", "", true, "installed"},
      {"nothing anywhere: the executable's directory, which reports it", "", false, "bin"},
  };
  for (const Layout& layout : layouts) {
    TempBook prefix;
    const fs::path bin = prefix.root() / "bin";
    fs::create_directories(bin);
    const std::string beside = layout.besideExecutable;
    if (beside == "book") prefix.Write("bin/Data/Shared/config.ini", "[Information]\r\nvalue=T\r\nid=1\r\n");
    // Writing this file creates Data/Shared without a config.ini, which makes the book broken but
    // present.
    if (beside == "broken") prefix.Write("bin/Data/Shared/index.cfg", "");
    if (beside == "data") fs::create_directories(bin / "data");
    if (layout.installedBook) {
      prefix.Write("share/spravka/book/Data/Shared/config.ini", "[Information]\r\nvalue=T\r\nid=1\r\n");
    }
    // The installed book is found from the executable's directory: it lies in share/spravka/book
    // next to bin, under the same prefix.
    const fs::path expected =
        std::string(layout.expected) == "bin" ? bin : prefix.root() / "share" / "spravka" / "book";
    // An empty first argument means that no book was named.
    EXPECT_EQ(ChooseBookDir("", bin.string()), expected) << layout.what;
  }
}

TEST(ChooseBookDir, RelativeBooksBecomeFullPaths) {
  TempBook prefix;
  fs::create_directories(prefix.root() / "books" / "garden");
  fs::create_directories(prefix.root() / "bin" / "Data");
  // Declared after prefix and so destroyed before it: the process leaves the temporary directory
  // before prefix is cleaned up.
  InDirectory here(prefix.root());
  const struct {
    const char* argument;
    const char* executableDir;
    fs::path expected;
  } cases[] = {
      {"books/garden", "/nowhere", prefix.root() / "books" / "garden"},
      {"./books/../books/garden", "/nowhere", prefix.root() / "books" / "garden"},
      {"", "bin", prefix.root() / "bin"},
  };
  for (const auto& c : cases) {
    const fs::path chosen = ChooseBookDir(c.argument, c.executableDir);
    EXPECT_TRUE(chosen.is_absolute()) << c.argument;
    // Paths compare element by element without looking at the disk, so "./books/../books/garden"
    // passes only if its dots were worked out as well as the prefix added.
    EXPECT_EQ(chosen, c.expected) << c.argument;
    // Messages name the file by its full path.
    EXPECT_EQ(BookDir(chosen).DisplayPath("\\data\\Cfg\\Lb.bs"), (c.expected / "data/Cfg/Lb.bs").string())
        << c.argument;
  }
}

}  // namespace
}  // namespace spravka
