/*
 * Maps a file for reading and unmaps it on destruction. An object holds one mapping at most.
 */
#include "core/book/mapped_file.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace spravka {

MappedFile::~MappedFile() {
#if defined(__unix__) || defined(__APPLE__)
  if (data_) ::munmap(data_, size_);
#endif
}

bool MappedFile::Open(const std::filesystem::path& path, std::size_t maxBytes) {
#if defined(__unix__) || defined(__APPLE__)
  if (data_) return false;
  // O_NONBLOCK keeps the open from waiting on a pipe with no writer; the regular-file check then
  // turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool fits = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                    static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
  // mmap refuses a zero length, so an empty file succeeds with data_ null and an empty view.
  if (fits && info.st_size == 0) {
    ::close(fd);
    return true;  // an empty list: nothing to map
  }
  // The mapping outlives its descriptor, so fd is closed whether or not mmap worked.
  void* data =
      fits ? ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (data == MAP_FAILED) return false;
  data_ = data;
  size_ = static_cast<std::size_t>(info.st_size);
  return true;
#else
  (void)path;
  (void)maxBytes;
  return false;
#endif
}

}  // namespace spravka
