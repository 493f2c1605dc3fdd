#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spravka::bench {

// The floor a search cannot go below: reading every named file of `dir`
// whole and nothing else, with `threads` threads (the caller's one of them),
// each helper with a descriptor table of its own, files opened relative to
// the folder held open, eight names claimed at a time. Empty names are
// skipped. Returns the bytes read.
std::int64_t ReadFilesAsTheFloor(const std::string& dir, const std::vector<std::string>& names, unsigned threads);

}  // namespace spravka::bench
