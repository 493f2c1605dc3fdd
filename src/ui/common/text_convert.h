#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace spravka {

// The UI's edge between QString and the book's 1251 bytes.
QString FromCp1251(std::string_view text);

// A 1251 text as a list row or tree node shows it: at most kRowTextLimit
// characters, then "…". A row shows a few dozen; laying out the megabytes of
// a broken book's line would hold the window for as long as it is painted.
inline constexpr std::size_t kRowTextLimit = 1000;
QString RowText(std::string_view text);

// A message box's text, cut the same way at kBoxTextLimit characters.
inline constexpr qsizetype kBoxTextLimit = 4000;
QString BoxText(const QString& text);

// Nothing when the text holds a character that 1251 cannot hold.
std::optional<std::string> ToCp1251(const QString& text);

// IsNonBlank of the text in 1251. A character that 1251 cannot hold is none of
// its blanks, which are all ASCII.
bool IsNonBlankText(const QString& text);

}  // namespace spravka
