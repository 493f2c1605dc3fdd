#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/count_in_page.h"

namespace spravka {

// A passage of a page's text around one hit, about one line long, so that a
// reader of the results sees which hit it is. 1251, like the text.
struct Snippet {
  std::string before;  // begins with an ellipsis (0x85) where the text goes on before it
  std::string hit;
  std::string after;    // ends with an ellipsis where the text goes on after it
  std::size_t end = 0;  // where the passage ends in the text
  std::string Joined() const { return before + hit + after; }
};

// Characters of a passage, the hit included.
inline constexpr std::size_t kSnippetWidth = 90;

// The passage of `text` around the hit [hitStart, hitStart + hitLength),
// whatever form of the page's text it is: white space and control bytes show
// as single spaces, the context is cut at word ends where it can be (in the
// middle of a word only when one word is longer than the room), and the hit
// is whole however long. A hit past the end of the text gives an empty passage.
//   MakeSnippet("Лук, ещё лук и лучок.", 9, 3, 15) -> {"\x85ещё ", "лук", " и\x85"}
Snippet MakeSnippet(std::string_view text, std::size_t hitStart, std::size_t hitLength,
                    std::size_t width = kSnippetWidth);

struct TextStretch {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const TextStretch&, const TextStretch&) = default;
};

// The hits of the query in a page's stripped text (cut at its zero byte, the
// markup gone: StripPageText), found by the rules of the count: delimiters
// collapsed, case folded unless match case, whole words between delimiters.
// As stretches of the stripped text, each past the end of the one before and
// starting at or after `from`; at most `limit`.
std::vector<TextStretch> FindHits(std::string_view strippedText, const PreparedQuery& query, std::size_t limit,
                                  std::size_t from = 0);

// Up to `count` passages around the page's first hits, each around a hit that
// lies past the passage before it.
std::vector<Snippet> PageSnippets(std::string_view strippedText, const PreparedQuery& query, std::size_t count = 3,
                                  std::size_t width = kSnippetWidth);

// The passages of a page file, read as the search reads pages (a regular
// file of at most kMaxSearchPageBytes, cut at its zero byte, markup
// stripped); none when it cannot be read.
std::vector<Snippet> PageFileSnippets(const std::filesystem::path& page, const PreparedQuery& query,
                                      std::size_t count = 3, std::size_t width = kSnippetWidth);

}  // namespace spravka
