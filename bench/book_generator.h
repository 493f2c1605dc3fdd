#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace spravka::bench {

// A large book for the benchmarks: pages of 1251 HTML with Russian running
// text, markup, character references and Latin plant names, a contents file
// with a folder every foldersEvery pages, a configuration, and small
// crossword and dictionary lists so that the viewer opens it.
//
//   GenerateBook({.pages = 2000, .pageBytes = 10240}, "/tmp/book2k");
//   -> /tmp/book2k/Data/Information/p000001.htm ... and Data/Shared/index.cfg
struct BookShape {
  std::int32_t pages = 2000;
  std::int32_t pageBytes = 10240;   // each page is at least this long
  std::int32_t foldersEvery = 100;  // 0: no folders
  std::uint64_t seed = 1;
};

// Writes the book under dir (created, emptied of an earlier book first).
void GenerateBook(const BookShape& shape, const std::filesystem::path& dir);

// Words the pages hold, for the benchmarks' queries (UTF-8): a common
// Cyrillic word, a rare one, and a Latin one.
inline constexpr const char* kCommonWord = "яблоня";
inline constexpr const char* kRareWord = "крыжовник";
inline constexpr const char* kLatinWord = "malus";

}  // namespace spravka::bench
