/*
 * Checks how Windows-1251 book text becomes printable UTF-8 for the command line, as a one-line
 * field, an article body or a message. The field test compares the escaped form with a table and,
 * where bytes can be compared, decodes it again with a local reader. The second test covers bodies
 * and messages, whose backslashes stay single.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_text.h"
#include "support/temp_book.h"

namespace spravka::cli {
namespace {

// Decodes a field as a script would; a field reads back as the book's text.
std::string Unescape(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char next = field[i + 1];
    if (next == '\\')
      out += '\\';
    else if (next == 't')
      out += '\t';
    else if (next == 'n')
      out += '\n';
    else if (next == 'r')
      out += '\r';
    else if (next == 'x' && i + 3 < field.size()) {
      out += static_cast<char>(std::stoi(std::string(field.substr(i + 2, 2)), nullptr, 16));
      i += 2;
    } else {
      out += '\\';
      // The backslash stands for itself and the next character gets its own pass, so Img\Roza.png
      // comes back unchanged.
      continue;
    }
    ++i;
  }
  return out;
}

TEST(CliText, FieldsHoldNoControlCharacter) {
  const struct {
    std::string cp1251;
    std::string shown;
  } cases[] = {
      {"plain", "plain"},
      {test::Cp1251("Яблоня"), "Яблоня"},
      {"A\tB", "A\\tB"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"line\r\nnext", "line\\r\\nnext"},
      {std::string("zero\0byte", 9), "zero\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"\x98", "\\x98"},  // unassigned in 1251: U+0098 would be a C1 control
      {"Img\\Roza.png", "Img\\Roza.png"},
      {"sub\\text.htm", "sub\\\\text.htm"},
      {"a\\\\b", "a\\\\\\b"},
      {"end\\", "end\\"},
      {"\\x41", "\\\\x41"},
  };
  for (const auto& c : cases) {
    const std::string field = Cp1251Field(c.cp1251);
    EXPECT_EQ(field, c.shown) << c.shown;
    for (const unsigned char byte : field) EXPECT_GE(byte, 0x20) << c.shown;
    // The field is UTF-8, so it cannot equal the 1251 bytes of Яблоня; its я is 0xFF, which keeps
    // that case out of the read-back.
    if (c.cp1251.find_first_of("\x80\xff") == std::string::npos || c.cp1251 == "\x98") {
      EXPECT_EQ(Unescape(field), c.cp1251 == "\x98" ? "\x98" : c.cp1251) << c.shown;
    }
  }
}

TEST(CliText, ArticlesKeepTheirLayoutAndMessagesTheirBackslashes) {
  std::string body;
  AppendCp1251Body(body, "one\r\n\ttwo\\text\x1b[31m\r\n");
  EXPECT_EQ(body, "one\r\n\ttwo\\text\\x1b[31m\r\n");
  // The input is UTF-8 here: the pair C2 9B is U+009B and is escaped as one character, while a
  // lone 0xFF passes through.
  EXPECT_EQ(EscapedMessage("\\data\\Cfg\\text.cd: \x1b]0;x\x07 \xC2\x9B \xC2\x98 Ё \xff"),
            "\\data\\Cfg\\text.cd: \\x1b]0;x\\x07 \\u009b \\x98 Ё \xff");
}

}  // namespace
}  // namespace spravka::cli
