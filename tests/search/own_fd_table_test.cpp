#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/search/own_fd_table.h"

namespace spravka {
namespace {

bool SameFile(int fd, const struct stat& expected) {
  struct stat got {};
  return ::fstat(fd, &got) == 0 && got.st_dev == expected.st_dev && got.st_ino == expected.st_ino;
}

#if defined(__linux__)
// A thread with a table of its own: what was open before stays usable, what
// it opens is its own and goes when it closes it or ends, and its closes
// leave the shared table's descriptors open.
TEST(OwnDescriptorTable, ThreadKeepsEarlierDescriptorsAndOwnsItsNewOnes) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("own-fd-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "page.htm") << "text";
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  struct stat folderStat {};
  ASSERT_EQ(::fstat(folder, &folderStat), 0);

  bool owned = false, folderUsable = false, pageRead = false;
  int threadFd = -1;
  struct stat pageStat {};
  std::thread helper([&] {
    owned = OwnDescriptorTable();
    folderUsable = SameFile(folder, folderStat);
    threadFd = ::openat(folder, "page.htm", O_RDONLY | O_CLOEXEC);
    char bytes[8] = {};
    pageRead = threadFd >= 0 && ::read(threadFd, bytes, sizeof bytes) == 4 && ::fstat(threadFd, &pageStat) == 0;
    // Closing the folder here closes only this thread's copy.
    ::close(folder);
    // threadFd is left open: it goes with the thread's table.
  });
  helper.join();

  EXPECT_TRUE(owned);
  EXPECT_TRUE(folderUsable);
  EXPECT_TRUE(pageRead);
  // The folder is still open in the shared table.
  EXPECT_TRUE(SameFile(folder, folderStat));
  // The thread's page is not in the shared table: its number is free or names another file.
  ASSERT_GE(threadFd, 0);
  EXPECT_FALSE(SameFile(threadFd, pageStat));
  ::close(folder);
  std::filesystem::remove_all(dir);
}
#endif

}  // namespace
}  // namespace spravka
