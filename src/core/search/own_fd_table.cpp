/*
 * Detaches the calling thread from the shared descriptor table with Linux's unshare; elsewhere
 * reports false.
 */
#include "core/search/own_fd_table.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace spravka {

bool OwnDescriptorTable() noexcept {
#if defined(__linux__)
  return ::unshare(CLONE_FILES) == 0;
#else
  return false;
#endif
}

}  // namespace spravka
