/*
 * Worker threads claim names through one shared atomic index, read the files into buffers of their
 * own and add their byte counts to the shared total once, at the end.
 */
#include "read_floor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "core/search/own_fd_table.h"

namespace spravka::bench {

std::int64_t ReadFilesAsTheFloor(const std::string& dir, const std::vector<std::string>& names, unsigned threads) {
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return 0;
  std::atomic<std::size_t> next{0};
  std::atomic<std::int64_t> total{0};
  auto work = [&] {
    std::unique_ptr<char[]> buffer(new char[1 << 20]);
    std::int64_t bytes = 0;
    // Claims start at 0, 8, 16 and so on: with 10 names the second covers 8 and 9, and a claim of
    // 16 ends the loop.
    for (std::size_t i; (i = next.fetch_add(8)) < names.size();) {
      for (std::size_t k = i; k < std::min(i + 8, names.size()); ++k) {
        if (names[k].empty()) continue;
        const int fd = ::openat(folder, names[k].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        for (ssize_t got; (got = ::read(fd, buffer.get(), 1 << 20)) > 0;) bytes += got;
        ::close(fd);
      }
    }
    total += bytes;
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) {
    helpers.emplace_back([&] {
      OwnDescriptorTable();
      work();
    });
  }
  work();
  // The helpers use this function's locals by reference, so they must finish before the total is
  // read.
  for (std::thread& t : helpers) t.join();
  ::close(folder);
  return total;
}

}  // namespace spravka::bench
