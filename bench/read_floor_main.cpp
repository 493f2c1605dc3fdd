// The read floor as a whole process, to time beside `spravka-cli search`
// (hyperfine): reads every file of BOOK/Data/Information whole, one thread per
// CPU the process may use, each with a descriptor table of its own.
// usage: read-floor BOOK
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/search/search_run.h"
#include "read_floor.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read-floor BOOK\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/Data/Information";
  std::vector<std::string> names;
  if (DIR* listing = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(listing)) {
      if (entry->d_type == DT_REG) names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
  }
  std::sort(names.begin(), names.end());
  const auto bytes = spravka::bench::ReadFilesAsTheFloor(dir, names, spravka::SearchRun::DefaultThreads());
  std::printf("%lld bytes in %zu files\n", static_cast<long long>(bytes), names.size());
  return bytes > 0 ? 0 : 1;
}
