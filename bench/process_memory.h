#pragma once

#include <sys/types.h>

namespace spravka::bench {

// Resident kB of a process and of all its descendants, from /proc.
long TreeRssKb(pid_t root);
// The same of the process alone.
long RssKb(pid_t pid);

}  // namespace spravka::bench
