#pragma once

#include <string>
#include <string_view>

namespace spravka {

// The book path a link inside a page names: relative to the page's folder,
// or to the book when it starts with a separator; "." and ".." are folded
// (never above the book), separators become '\'.
// JoinBookPath("\\Data\\Information\\p01.htm", "../data/page/k.htm") -> "\\Data\\data\\page\\k.htm"
std::string JoinBookPath(std::string_view currentPage, std::string_view link);

// The charset a page declares in a <meta> tag, lower-cased; "" when none.
// "<meta http-equiv=Content-Type content='text/html; charset=UTF-8'>" -> "utf-8"
std::string DeclaredCharset(std::string_view html);

// Whether a declared charset names Windows-1251 (or nothing at all).
bool IsCp1251Charset(std::string_view charset);

}  // namespace spravka
