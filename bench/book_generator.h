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
  // > 0: folders are grouped, this many to a section one level up, so the
  // contents nest three deep; 0: folders at the top level.
  std::int32_t foldersPerSection = 0;
  // Topic 0 is a page of its own (start.htm), so that the viewer opens a page at start-up.
  bool startPage = false;
};

// The number of contents lines a shape gives.
std::int32_t ContentsLines(const BookShape& shape);

// A book of `topics` contents lines (or the nearest count above) as a large
// reference book is laid out: a start page, then sections of 10 folders of
// 20 pages each, nested three deep.
BookShape NestedShape(std::int32_t topics, std::int32_t pageBytes);

// Writes the book under dir (created, emptied of an earlier book first).
void GenerateBook(const BookShape& shape, const std::filesystem::path& dir);

// Words the pages hold, for the benchmarks' queries (UTF-8): a common
// Cyrillic word, a rare one, and a Latin one.
inline constexpr const char* kCommonWord = "яблоня";
inline constexpr const char* kRareWord = "крыжовник";
// A word that no generated page holds.
inline constexpr const char* kAbsentWord = "мичурин";
inline constexpr const char* kLatinWord = "malus";

}  // namespace spravka::bench
