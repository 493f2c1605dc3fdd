/*
 * Turns the book's 1251 text and UTF-8 message lines into output whose control characters show as
 * escapes. Fields and article bodies share AppendEscaped and differ just in the compile-time table
 * of bytes it stops at; the stretches between are converted whole. EscapedMessage scans UTF-8 on
 * its own and shares the escape spellings.
 */
#include "cli/cli_text.h"

#include <array>

#include "core/book/codepage.h"

namespace spravka::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

constexpr bool IsControl1251(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == 0x98; }

bool StartsEscape(char next) { return next == '\\' || next == 't' || next == 'n' || next == 'r' || next == 'x'; }

// The bytes that need a look: control bytes to escape, and (in fields) the backslash.
using ByteSet = std::array<bool, 256>;

constexpr ByteSet MakeByteSet(bool body) {
  ByteSet set{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    set[b] = IsControl1251(b) && !(body && (b == '\n' || b == '\r' || b == '\t'));
  }
  if (!body) set['\\'] = true;
  return set;
}

constexpr ByteSet kFieldBytes = MakeByteSet(false);
constexpr ByteSet kBodyBytes = MakeByteSet(true);

void AppendEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
  }
}

// Escapes the bytes of the set (a backslash only before what could read as
// an escape); the runs between them are converted in one piece.
void AppendEscaped(std::string& out, std::string_view cp1251, const ByteSet& look) {
  // Start of the bytes not yet written. For a, TAB, b: at i = 1 the run "a" goes out, then the
  // escape, run becomes 2, and the call after the loop writes "b".
  std::size_t run = 0;
  for (std::size_t i = 0; i < cp1251.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1251[i]);
    if (!look[byte]) continue;
    if (byte == '\\') {
      // Skipping leaves the backslash in the current run, to be written with it. The test reads
      // the raw next byte, so two backslashes before a t are both doubled.
      if (i + 1 == cp1251.size() || !StartsEscape(cp1251[i + 1])) continue;
      AppendCp1251AsUtf8(out, cp1251.substr(run, i - run));
      out += "\\\\";
    } else {
      AppendCp1251AsUtf8(out, cp1251.substr(run, i - run));
      AppendEscape(out, byte);
    }
    run = i + 1;
  }
  AppendCp1251AsUtf8(out, cp1251.substr(run));
}

}  // namespace

void AppendCp1251Field(std::string& out, std::string_view cp1251) { AppendEscaped(out, cp1251, kFieldBytes); }

std::string Cp1251Field(std::string_view cp1251) {
  std::string out;
  AppendCp1251Field(out, cp1251);
  return out;
}

void AppendCp1251Body(std::string& out, std::string_view cp1251) { AppendEscaped(out, cp1251, kBodyBytes); }

std::string EscapedMessage(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F) {
      AppendEscape(out, byte);
    } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      const auto c1 = static_cast<unsigned char>(utf8[i + 1]);
      if (c1 == 0x98) {
        AppendEscape(out, c1);
      } else {
        out += "\\u00";
        out += kHex[c1 >> 4];
        out += kHex[c1 & 0xF];
      }
      // The second byte is used up too; without this step it would be copied out after its escape.
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace spravka::cli
