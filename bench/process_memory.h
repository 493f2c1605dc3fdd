#pragma once

#include <sys/types.h>

#include <vector>

namespace spravka::bench {

// Resident kB of a process and of all its descendants, from /proc.
long TreeRssKb(pid_t root);
// The same of the process alone.
long RssKb(pid_t pid);
// Every process below root (children, their children, ...), from /proc.
std::vector<pid_t> Descendants(pid_t root);

}  // namespace spravka::bench
