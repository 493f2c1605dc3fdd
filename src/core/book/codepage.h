#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spravka {

// Windows-1251: the single-byte code page of every text in a book.

// The UTF-16 code unit of a 1251 byte. 0x98, unassigned in 1251, maps to U+0098.
char16_t Cp1251ToUnicode(unsigned char byte);

// The 1251 byte of a BMP code point, or nothing when 1251 cannot hold it.
std::optional<unsigned char> UnicodeToCp1251(char32_t codePoint);

std::string Cp1251ToUtf8(std::string_view text);
// Appends without a string of its own, for output built line by line.
void AppendCp1251AsUtf8(std::string& out, std::string_view cp1251);

// Well-formed UTF-8: whole sequences in their shortest form.
bool IsValidUtf8(std::string_view text);

// Nothing when the UTF-8 is malformed or holds a character outside 1251.
std::optional<std::string> Utf8ToCp1251(std::string_view text);

// Case folding of the book: Latin and Cyrillic capitals (Ё and the other
// Cyrillic capitals of 1251 included) to small letters, other bytes unchanged.
unsigned char FoldCase1251(unsigned char byte);
const unsigned char* FoldCaseTable1251();  // 256 entries
// For each folded byte, the one other byte that folds to it (its capital),
// or the byte itself: the two bytes a folding comparison accepts. 256 entries.
const unsigned char* OtherCaseTable1251();
// The one fold of a run of bytes: 16 bytes a step where SSE2 is, the table's bytes.
void FoldCaseInPlace(char* text, std::size_t length);
void FoldCaseInPlace(std::string& text);
std::string FoldCase(std::string_view text);

// Letters and digits of 1251 (Latin, Cyrillic): what whole-word matching treats as word characters.
bool IsLetterOrDigit1251(unsigned char byte);

}  // namespace spravka
