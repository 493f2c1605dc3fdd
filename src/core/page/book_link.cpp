/*
 * Resolves a link inside a page to a path in the book, and reads the charset a page declares. Both
 * work on the text alone and touch no file. DeclaredCharset returns its name in lower case, the
 * only spelling IsCp1251Charset compares with, so the result of one can go straight into the
 * other.
 */
#include "core/page/book_link.h"

#include <vector>

namespace spravka {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so the needle must already be in lower case; an empty needle is never
// found.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && AsciiLower(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Only the head of a page declares its charset.
constexpr std::size_t kCharsetScanLimit = std::size_t{16} * 1024;

}  // namespace

std::string JoinBookPath(std::string_view currentPage, std::string_view link) {
  std::vector<std::string_view> parts;
  // The pieces are views into the arguments, valid until joined has copied them.
  auto add = [&parts](std::string_view path, bool dropLast) {
    std::size_t start = 0;
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i <= path.size(); ++i) {
      if (i == path.size() || IsSeparator(path[i])) {
        pieces.push_back(path.substr(start, i - start));
        start = i + 1;
      }
    }
    // The last piece is the page's file name; after a trailing separator it is empty, so "\a\"
    // keeps the folder a.
    if (dropLast && !pieces.empty()) pieces.pop_back();
    for (std::string_view piece : pieces) {
      if (piece.empty() || piece == ".") continue;
      if (piece == "..") {
        // With nothing left to drop, ".." is ignored, which keeps the path from climbing above the
        // book.
        if (!parts.empty()) parts.pop_back();
        continue;
      }
      parts.push_back(piece);
    }
  };
  // An empty link still adds the current page, so it gives that page's folder.
  if (link.empty() || !IsSeparator(link.front())) add(currentPage, true);
  add(link, false);
  std::string joined;
  for (std::string_view part : parts) {
    joined.push_back('\\');
    joined.append(part);
  }
  return joined.empty() ? std::string("\\") : joined;
}

std::string DeclaredCharset(std::string_view html) {
  const std::string_view head = html.substr(0, kCharsetScanLimit);
  for (std::size_t meta = FindNoCase(head, "<meta", 0); meta != std::string_view::npos;
       meta = FindNoCase(head, "<meta", meta + 5)) {
    const std::size_t end = head.find('>', meta);
    // A tag left unclosed within the scanned head runs to the end of it.
    const std::string_view tag = head.substr(meta, end == std::string_view::npos ? head.size() - meta : end - meta);
    std::size_t at = FindNoCase(tag, "charset", 0);
    if (at == std::string_view::npos) continue;
    at += 7;
    while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t')) ++at;
    // Only the first "charset" of a tag is tried; without "=" after it the search moves to the
    // next meta tag.
    if (at >= tag.size() || tag[at] != '=') continue;
    ++at;
    while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '"' || tag[at] == '\'')) ++at;
    std::string name;
    while (at < tag.size()) {
      const char c = tag[at++];
      const bool nameChar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == ':';
      // A closing quote, a space or ";" ends the name.
      if (!nameChar) break;
      name.push_back(AsciiLower(c));
    }
    if (!name.empty()) return name;
  }
  return {};
}

bool IsCp1251Charset(std::string_view charset) {
  return charset.empty() || charset == "windows-1251" || charset == "cp1251" || charset == "x-cp1251" ||
         charset == "win-1251" || charset == "1251";
}

}  // namespace spravka
