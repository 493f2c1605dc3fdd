#include "core/search/snippet.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "core/book/byte_search.h"
#include "core/book/codepage.h"
#include "core/search/forms_query.h"

namespace spravka {
namespace {

constexpr char kEllipsis = '\x85';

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

// The stripped text is compared as the count compares the collapsed text,
// without making it: a space of the query stands for a whole run of
// delimiters, which a hit takes whole, and a hit never starts inside a run.
// The end of the hit at `start`, or npos.
std::size_t MatchAt(std::string_view text, std::size_t start, std::string_view query, bool fold) {
  const unsigned char* table = FoldCaseTable1251();
  std::size_t j = start;
  for (const char q : query) {
    if (j >= text.size()) return std::string_view::npos;
    const auto b = static_cast<unsigned char>(text[j]);
    if (q == ' ') {
      if (!IsSearchDelimiter(b)) return std::string_view::npos;
      while (j < text.size() && IsSearchDelimiter(static_cast<unsigned char>(text[j]))) ++j;
      continue;
    }
    if (IsSearchDelimiter(b) || static_cast<char>(fold ? table[b] : b) != q) return std::string_view::npos;
    ++j;
  }
  return j;
}

std::vector<TextStretch> Find(std::string_view text, const PreparedQuery& query, std::size_t limit, std::size_t from) {
  std::vector<TextStretch> hits;
  if (const FormsQuery* forms = query.forms()) {
    // Each match past the one before, as the other modes give them.
    std::size_t next = from;
    forms->ForEachMatch(text, [&](std::size_t start, std::size_t end) {
      if (hits.size() >= limit || start < next) return;
      hits.push_back({start, end - start});
      next = end;
    });
    return hits;
  }
  const std::string_view needle = query.bytes();
  if (!query.matchable() || limit == 0 || needle.empty()) return hits;
  const bool fold = !query.options().matchCase;
  const bool wholeWord = query.options().wholeWord;
  const auto first = static_cast<unsigned char>(needle.front());
  const char other = static_cast<char>(fold ? OtherCaseTable1251()[first] : first);
  auto delimiterAt = [&](std::size_t i) { return IsSearchDelimiter(static_cast<unsigned char>(text[i])); };
  std::size_t at = from;
  while (hits.size() < limit && at < text.size()) {
    std::size_t start;
    if (first == ' ') {
      // The start of a run of delimiters.
      start = at;
      while (start < text.size() && !(delimiterAt(start) && (start == 0 || !delimiterAt(start - 1)))) ++start;
      if (start >= text.size()) break;
    } else {
      start = FindEitherByte(text, at, static_cast<char>(first), other);
      if (start == std::string_view::npos) break;
    }
    const std::size_t end = MatchAt(text, start, needle, fold);
    const bool whole = end != std::string_view::npos && (start == 0 || delimiterAt(start - 1)) &&
                       (end == text.size() || delimiterAt(end));
    if (end == std::string_view::npos || (wholeWord && !whole)) {
      at = start + 1;
      continue;
    }
    hits.push_back({start, end - start});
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
  while (first < before.size() && before[first].c == ' ') ++first;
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
  return Find(strippedText, query, limit, from);
}

std::vector<Snippet> PageSnippets(std::string_view strippedText, const PreparedQuery& query, std::size_t count,
                                  std::size_t width) {
  std::vector<Snippet> out;
  std::size_t from = 0;
  while (out.size() < count) {
    const std::vector<TextStretch> hit = Find(strippedText, query, 1, from);
    if (hit.empty()) break;
    out.push_back(MakeSnippet(strippedText, hit.front().start, hit.front().length, width));
    from = std::max(out.back().end, hit.front().start + hit.front().length);
  }
  return out;
}

std::vector<Snippet> PageFileSnippets(const std::filesystem::path& page, const PreparedQuery& query, std::size_t count,
                                      std::size_t width) {
  if (!query.matchable()) return {};
  try {
    PageBuffer buffer;
    if (!buffer.ReadFile(page)) return {};
    buffer.Resize(StripPageText(buffer.data(), buffer.size()));
    return PageSnippets(buffer.view(), query, count, width);
  } catch (const std::bad_alloc&) {
    return {};  // no passages rather than no program
  }
}

}  // namespace spravka
