#pragma once

#include <cstddef>
#include <string_view>

namespace spravka {

// How the searched text reads a page's markup: which tags part words, which
// elements the page never shows, and what character references stand for.

// A tag's name: the ASCII letters and digits right after "<" or "</".
//   TagNameAt("<P class=x>", 1) -> "P";  TagNameAt("<!-- x >", 1) -> ""
std::string_view TagNameAt(std::string_view text, std::size_t afterLt);

enum TagFlags : unsigned {
  kInlineTag = 0,
  kBlockTag = 1,   // becomes a space: p, br, td, div, h1, li, title, ...
  kHiddenTag = 2,  // script, style, title: nothing up to the end tag is searched
};
// The flags of a tag name, compared without letter case.
unsigned TagNameFlags(std::string_view name);

// TagNameAt and TagNameFlags in one look, for the strip's every tag.
struct TagName {
  std::string_view name;
  unsigned flags;
};
TagName TagAt(std::string_view text, std::size_t afterLt);

// The character reference at text[0] ("&"): &NAME; (the 252 names of HTML
// 4.01), &#N; or &#xH;, as its Windows-1251 byte; a character that 1251 has
// not, and &#0;, give a space. Numbers 128-159 are read as the browser reads
// them (the characters of Windows-1252 there). Returns the byte, or -1 when
// text does not start with a reference (it stays as written); *length is the
// reference's length.
//   DecodeReference("&laquo;x", &n) -> 0xAB, n = 7;  DecodeReference("&foo;", &n) -> -1
int DecodeReference(std::string_view text, std::size_t* length);

// Whether some named reference gives this byte (numeric ones give any byte).
bool NamedReferenceGives(unsigned char byte);

}  // namespace spravka
