#pragma once

// Book text on a terminal: a field never holds a control character, so that a
// TAB cannot split a field and an escape sequence cannot reach the terminal.
//
//   TAB -> \t   LF -> \n   CR -> \r   other C0 bytes, DEL and 1251's
//   unassigned 0x98 -> \xHH (two small hex digits, the book's byte)
//
// A backslash stays itself, except before one of "\tnrx", where it is
// doubled so that it cannot be read as the start of an escape:
//   "Img\Roza.png" -> "Img\Roza.png",  "a\tb" (backslash, t) -> "a\\tb".

#include <string>
#include <string_view>

namespace spravka::cli {

// Appends the 1251 field as UTF-8, escaped.
void AppendCp1251Field(std::string& out, std::string_view cp1251);
std::string Cp1251Field(std::string_view cp1251);

// An article is text, not a field: it keeps its line breaks, tabs and
// backslashes; every other control byte is escaped.
void AppendCp1251Body(std::string& out, std::string_view cp1251);

// A UTF-8 message line (which may quote book text): C0 and C1 controls and DEL
// escaped as above, a C1 control by its 1251 byte where 1251 has one
// (U+0098 -> \x98) and as \u00HH otherwise. Backslashes stay as they are
// (messages quote book paths), and bytes that are not UTF-8 (a file name on
// disk) pass unchanged.
std::string EscapedMessage(std::string_view utf8);

}  // namespace spravka::cli
