/*
 * Sizes a process tree from /proc, read afresh on each call: one pass over the directory maps
 * parents to children, a walk down from the root collects the tree, and each member's memory is
 * then read separately.
 */
#include "process_memory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace spravka::bench {
// Gives 0 if the file cannot be opened or has no VmRSS line, so a process that exits after being
// listed adds nothing.
long RssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

std::vector<pid_t> Descendants(pid_t root) {
  std::multimap<pid_t, pid_t> children;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    std::getline(stat, text);
    // The command name stands in parentheses and may itself hold spaces or ')', so parsing starts
    // after the last one: "7 (a) b) S 3" gives state S, parent 3.
    const auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) == 2)
      children.emplace(static_cast<pid_t>(ppid), static_cast<pid_t>(std::atoi(name.c_str())));
  }
  std::vector<pid_t> found;
  std::vector<pid_t> todo = {root};
  while (!todo.empty()) {
    const pid_t parent = todo.back();
    todo.pop_back();
    auto [from, to] = children.equal_range(parent);
    for (auto it = from; it != to; ++it) {
      found.push_back(it->second);
      todo.push_back(it->second);
    }
  }
  return found;
}

long TreeRssKb(pid_t root) {
  long total = RssKb(root);
  for (const pid_t pid : Descendants(root)) total += RssKb(pid);
  return total;
}

}  // namespace spravka::bench
