#include "core/search/snippet.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/book/codepage.h"

namespace spravka {
namespace {

constexpr char kEllipsis = '\x85';

bool IsSearchDelimiter(unsigned char b) {
  static const auto table = [] {
    std::array<bool, 256> t{};
    for (const unsigned char d : SearchDelimiters) t[d] = true;
    return t;
  }();
  return table[b];
}

// White space as a passage shows it: one space.
bool IsBlank(unsigned char b) { return b <= 0x20 || b == 0x7F; }

// A passage's characters with the text position each came from.
struct Piece {
  char c;
  std::size_t at;
};

// Up to `room` + 1 characters of the text before `from`, nearest last, blanks
// shown as single spaces.
std::vector<Piece> Before(std::string_view text, std::size_t from, std::size_t room) {
  std::vector<Piece> out;
  bool blank = false;
  for (std::size_t i = from; i > 0 && out.size() <= room; --i) {
    const auto b = static_cast<unsigned char>(text[i - 1]);
    if (IsBlank(b)) {
      if (!blank) out.push_back({' ', i - 1});
      blank = true;
    } else {
      out.push_back({static_cast<char>(b), i - 1});
      blank = false;
    }
  }
  std::reverse(out.begin(), out.end());
  return out;
}

std::vector<Piece> After(std::string_view text, std::size_t from, std::size_t room) {
  std::vector<Piece> out;
  bool blank = false;
  for (std::size_t i = from; i < text.size() && out.size() <= room; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (IsBlank(b)) {
      if (!blank) out.push_back({' ', i});
      blank = true;
    } else {
      out.push_back({static_cast<char>(b), i});
      blank = false;
    }
  }
  return out;
}

bool HasTextBefore(std::string_view text, std::size_t at) {
  for (std::size_t i = at; i > 0; --i) {
    if (!IsBlank(static_cast<unsigned char>(text[i - 1]))) return true;
  }
  return false;
}

bool HasTextAfter(std::string_view text, std::size_t at) {
  for (std::size_t i = at; i < text.size(); ++i) {
    if (!IsBlank(static_cast<unsigned char>(text[i]))) return true;
  }
  return false;
}

std::string Shown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (IsBlank(b)) {
      if (!blank) out += ' ';
      blank = true;
    } else {
      out += ch;
      blank = false;
    }
  }
  return out;
}

// The stripped text collapsed and folded as the count compares it, with the
// position in the stripped text of each of its bytes.
struct Compared {
  std::string bytes;
  std::vector<std::uint32_t> from;
};

Compared Compare(std::string_view text, bool fold) {
  const unsigned char* table = FoldCaseTable1251();
  Compared out;
  out.bytes.reserve(text.size());
  out.from.reserve(text.size());
  bool inRun = false;
  for (std::size_t r = 0; r < text.size(); ++r) {
    const auto b = static_cast<unsigned char>(text[r]);
    if (IsSearchDelimiter(b)) {
      if (inRun) continue;
      out.bytes += ' ';
      inRun = true;
    } else {
      out.bytes += static_cast<char>(fold ? table[b] : b);
      inRun = false;
    }
    out.from.push_back(static_cast<std::uint32_t>(r));
  }
  return out;
}

std::vector<TextStretch> FindCompared(const Compared& compared, const PreparedQuery& query, std::size_t limit,
                                      std::size_t from) {
  std::vector<TextStretch> hits;
  const std::string_view text = compared.bytes;
  const std::string_view needle = query.bytes();
  const bool wholeWord = query.options().wholeWord;
  // The first compared byte that comes from `from` or later.
  const auto first = std::lower_bound(compared.from.begin(), compared.from.end(), from,
                                      [](std::uint32_t a, std::size_t b) { return a < b; });
  std::size_t at = static_cast<std::size_t>(first - compared.from.begin());
  while (hits.size() < limit) {
    const std::size_t pos = FindBytes(text, needle, at);
    if (pos == std::string_view::npos) break;
    const std::size_t end = pos + needle.size();
    if (wholeWord && ((pos > 0 && text[pos - 1] != ' ') || (end < text.size() && text[end] != ' '))) {
      at = pos + 1;
      continue;
    }
    const std::size_t start = compared.from[pos];
    hits.push_back({start, compared.from[end - 1] + 1 - start});
    at = end;
  }
  return hits;
}

}  // namespace

Snippet MakeSnippet(std::string_view text, std::size_t hitStart, std::size_t hitLength, std::size_t width) {
  Snippet out;
  if (hitStart > text.size()) return out;
  const std::size_t hitEnd = hitStart + std::min(hitLength, text.size() - hitStart);
  out.hit = Shown(text.substr(hitStart, hitEnd - hitStart));
  const std::size_t room = width > out.hit.size() ? width - out.hit.size() : 0;
  const std::vector<Piece> before = Before(text, hitStart, room);
  const std::vector<Piece> after = After(text, hitEnd, room);
  // Each side half the room; a side that is short leaves the rest to the other.
  const std::size_t beforeRoom = std::min(before.size(), std::max(room / 2, room - std::min(room, after.size())));
  const std::size_t afterRoom = std::min(after.size(), room - beforeRoom);

  std::size_t first = before.size() - beforeRoom;
  if (first > 0) {
    // Cut: from the start of a word, unless one word fills the room.
    for (std::size_t i = first; i + 1 < before.size(); ++i) {
      if (before[i].c == ' ') {
        first = i + 1;
        break;
      }
    }
  }
  while (first + 1 < before.size() && before[first].c == ' ') ++first;
  const std::size_t shownStart = first < before.size() ? before[first].at : hitStart;
  if (HasTextBefore(text, shownStart)) out.before += kEllipsis;
  for (std::size_t i = first; i < before.size(); ++i) out.before += before[i].c;

  std::size_t last = afterRoom;  // one past the last character shown
  if (last < after.size()) {
    for (std::size_t i = last; i > 1; --i) {
      if (after[i - 1].c == ' ') {
        last = i - 1;
        break;
      }
    }
  }
  while (last > 0 && after[last - 1].c == ' ') --last;
  out.end = last > 0 ? after[last - 1].at + 1 : hitEnd;
  for (std::size_t i = 0; i < last; ++i) out.after += after[i].c;
  if (HasTextAfter(text, out.end)) out.after += kEllipsis;
  return out;
}

std::vector<TextStretch> FindHits(std::string_view strippedText, const PreparedQuery& query, std::size_t limit,
                                  std::size_t from) {
  if (!query.matchable() || limit == 0) return {};
  return FindCompared(Compare(strippedText, !query.options().matchCase), query, limit, from);
}

std::vector<Snippet> PageSnippets(std::string_view strippedText, const PreparedQuery& query, std::size_t count,
                                  std::size_t width) {
  std::vector<Snippet> out;
  if (!query.matchable()) return out;
  const Compared compared = Compare(strippedText, !query.options().matchCase);
  std::size_t from = 0;
  while (out.size() < count) {
    const std::vector<TextStretch> hit = FindCompared(compared, query, 1, from);
    if (hit.empty()) break;
    out.push_back(MakeSnippet(strippedText, hit.front().start, hit.front().length, width));
    from = std::max(out.back().end, hit.front().start + hit.front().length);
  }
  return out;
}

std::vector<Snippet> PageFileSnippets(const std::filesystem::path& page, const PreparedQuery& query,
                                      std::size_t count, std::size_t width) {
  if (!query.matchable()) return {};
  PageBuffer buffer;
  if (!buffer.ReadFile(page)) return {};
  buffer.Resize(StripPageText(buffer.data(), buffer.size()));
  return PageSnippets(buffer.view(), query, count, width);
}

}  // namespace spravka
