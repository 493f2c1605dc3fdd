#pragma once
// A plain reading of the searched text's rules, byte by byte, for the tests
// and the fuzzers to hold the fast strip and count against.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/book/codepage.h"
#include "core/search/count_in_page.h"
#include "core/text/html_text.h"

namespace spravka::model {

inline bool IsNameChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

inline bool IsBlockName(const std::string& name) {
  static const char* const names[] = {
      "address",    "article", "aside",  "blockquote", "body",    "br",       "caption",  "center",
      "dd",         "details", "dialog", "dir",        "div",     "dl",       "dt",       "fieldset",
      "figcaption", "figure",  "footer", "form",       "frame",   "frameset", "h1",       "h2",
      "h3",         "h4",      "h5",     "h6",         "head",    "header",   "hr",       "html",
      "iframe",     "legend",  "li",     "main",       "menu",    "nav",      "noframes", "ol",
      "optgroup",   "option",  "p",      "pre",        "section", "summary",  "table",    "tbody",
      "td",         "tfoot",   "th",     "thead",      "title",   "tr",       "ul"};
  for (const char* n : names) {
    if (name == n) return true;
  }
  return false;
}

// The readable text: tags read one by one, each with its name; hidden
// elements skipped to a closing end tag; references decoded between tags.
inline std::string ReadableText(std::string_view page) {
  page = page.substr(0, page.find('\0'));
  std::string out;
  std::size_t i = 0;
  while (i < page.size()) {
    const char c = page[i];
    if (c == '&') {
      std::size_t n = 0;
      const int byte = DecodeReference(page.substr(i), &n);
      if (byte >= 0) {
        out += static_cast<char>(byte);
        i += n;
      } else {
        out += '&';
        ++i;
      }
      continue;
    }
    if (c != '<' || page.find('>', i + 1) == std::string_view::npos) {
      out += c;
      ++i;
      continue;
    }
    const std::size_t gt = page.find('>', i + 1);
    const bool endTag = i + 1 < gt && page[i + 1] == '/';
    std::size_t k = i + 1 + (endTag ? 1 : 0);
    std::string name;
    while (k < gt && IsNameChar(page[k])) name += page[k++];
    name = Lower(name);
    if (IsBlockName(name)) out += ' ';
    i = gt + 1;
    if (!endTag && page[gt - 1] != '/' && (name == "script" || name == "style" || name == "title")) {
      // Up to the "<" of "</name" that is not followed by a name's letter and that a ">" closes.
      std::size_t next = std::string_view::npos;
      for (std::size_t p = i; p + 1 < page.size(); ++p) {
        if (page[p] != '<' || page[p + 1] != '/') continue;
        const std::size_t after = p + 2 + name.size();
        if (after > page.size() || Lower(page.substr(p + 2, name.size())) != name) continue;
        if (after < page.size() && IsNameChar(page[after])) continue;
        if (page.find('>', after) == std::string_view::npos) break;
        next = p;
        break;
      }
      i = next == std::string_view::npos ? page.size() : next;
    }
  }
  return out;
}

inline bool IsDelimiter(char c) {
  for (const unsigned char d : SearchDelimiters) {
    if (static_cast<unsigned char>(c) == d) return true;
  }
  return false;
}

// Every run of delimiters one space; ends kept (the page) or dropped (the query).
inline std::string Collapse(std::string_view text, bool trim) {
  std::string out;
  for (const char c : text) {
    if (!IsDelimiter(c)) {
      out += c;
    } else if (out.empty() ? !trim : out.back() != ' ') {
      out += ' ';
    }
  }
  if (trim && !out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

inline std::int32_t Count(std::string_view page, std::string_view query, bool wholeWord, bool matchCase) {
  std::string text = Collapse(ReadableText(page), false);
  std::string q = Collapse(query, true);
  if (!matchCase) {
    FoldCaseInPlace(text);
    FoldCaseInPlace(q);
  }
  if (q.empty()) return 0;
  std::int32_t count = 0;
  for (std::size_t p = text.find(q); p != std::string::npos; p = text.find(q, p + 1)) {
    const bool starts = p == 0 || text[p - 1] == ' ';
    const bool ends = p + q.size() == text.size() || text[p + q.size()] == ' ';
    if (!wholeWord || (starts && ends)) ++count;
  }
  return count;
}

}  // namespace spravka::model
