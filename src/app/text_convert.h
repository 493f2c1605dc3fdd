#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace spravka {

// The UI's edge between QString and the book's 1251 bytes.
QString FromCp1251(std::string_view text);

// Nothing when the text holds a character that 1251 cannot hold.
std::optional<std::string> ToCp1251(const QString& text);

// IsNonBlank of the text in 1251. A character that 1251 cannot hold is none of
// its blanks, which are all ASCII.
bool IsNonBlankText(const QString& text);

}  // namespace spravka
