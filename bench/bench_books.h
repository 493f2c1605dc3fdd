#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "book_generator.h"

namespace spravka::bench {

// A generated book kept between benchmark runs under $SPRAVKA_BENCH_BOOKS
// (default: the temporary directory), made when missing.
struct BenchBook {
  std::filesystem::path dir;
  std::vector<std::string> topicFiles;  // parallel to the contents' lines, "" for folders
};

const BenchBook& GetBenchBook(std::int32_t pages, std::int32_t pageBytes = 10240);

// A book of NestedShape(topics, pageBytes) in this process's own scratch
// directory, made on first use; RemoveScratchBooks() at the end of main deletes them.
const std::filesystem::path& ScratchNestedBook(std::int32_t topics, std::int32_t pageBytes);
void RemoveScratchBooks();

}  // namespace spravka::bench
