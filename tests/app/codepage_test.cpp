#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/book/codepage.h"

namespace spravka {
namespace {

TEST(Codepage, FoldsEveryByteByTheRule) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    unsigned char expected = byte;
    if (b >= 'A' && b <= 'Z')
      expected = static_cast<unsigned char>(b + 32);
    else if (b >= 0xC0 && b <= 0xDF)
      expected = static_cast<unsigned char>(b + 32);  // А..Я
    else if (b == 0xA8)
      expected = 0xB8;  // Ё
    else if (b == 0x80)
      expected = 0x90;  // Ђ
    else if (b == 0x81)
      expected = 0x83;  // Ѓ
    else if (b >= 0x8A && b <= 0x8F && b != 0x8B)
      expected = static_cast<unsigned char>(b + 16);  // Љ Њ Ќ Ћ Џ
    else if (b == 0xA1)
      expected = 0xA2;  // Ў
    else if (b == 0xA3)
      expected = 0xBC;  // Ј
    else if (b == 0xA5)
      expected = 0xB4;  // Ґ
    else if (b == 0xAA)
      expected = 0xBA;  // Є
    else if (b == 0xAF)
      expected = 0xBF;  // Ї
    else if (b == 0xB2)
      expected = 0xB3;  // І
    else if (b == 0xBD)
      expected = 0xBE;  // Ѕ
    EXPECT_EQ(FoldCase1251(byte), expected) << "byte " << b;
  }
}

// The vector fold against the table byte by byte: every byte value at every
// place in a 16-byte block, blocks with and without the irregular capitals,
// and the tail after the last whole block.
TEST(Codepage, FoldInPlaceIsTheTableAtEveryAlignment) {
  std::mt19937 random(7);
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string regular = "AZaz\xC0\xDF\xE0\xFF@[`{ 09";  // no byte of 0x80-0xBF
  for (int round = 0; round < 400; ++round) {
    const std::string& alphabet = round % 2 == 0 ? all : regular;
    std::string text(random() % 70, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    std::string folded = text;
    FoldCaseInPlace(folded.data(), folded.size());
    ASSERT_EQ(folded.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      ASSERT_EQ(static_cast<unsigned char>(folded[i]), FoldCase1251(static_cast<unsigned char>(text[i])))
          << "byte " << static_cast<int>(static_cast<unsigned char>(text[i])) << " at " << i << " of " << text.size();
    }
    std::string copy = text;
    FoldCaseInPlace(copy);
    EXPECT_EQ(copy, folded);
    EXPECT_EQ(FoldCase(text), folded);
  }
}

// Getting each byte back proves that no two bytes share a character. That includes 0x98, to which
// 1251 assigns none: it too must decode to a value of its own.
TEST(Codepage, DecodesAndEncodesTheWholeTable) {
  for (int b = 0; b < 256; ++b) {
    const char16_t u = Cp1251ToUnicode(static_cast<unsigned char>(b));
    const auto back = UnicodeToCp1251(u);
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(Cp1251ToUnicode(0xC0), u'А');
  EXPECT_EQ(Cp1251ToUnicode(0xFF), u'я');
  EXPECT_EQ(Cp1251ToUnicode(0xA8), u'Ё');
  EXPECT_EQ(Cp1251ToUnicode(0xB9), u'№');
  EXPECT_EQ(Cp1251ToUnicode(0xA0), u'\u00A0');
}

// Every byte to UTF-8 and back, each in its shortest form, also appended
// after text already there.
TEST(Codepage, EveryByteToUtf8AndBack) {
  std::string all;
  std::size_t width = 0;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
    const char16_t u = Cp1251ToUnicode(static_cast<unsigned char>(b));
    width += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
  }
  const std::string utf8 = Cp1251ToUtf8(all);
  EXPECT_EQ(utf8.size(), width);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToCp1251(utf8), all);
  std::string appended = "ab";
  AppendCp1251AsUtf8(appended, all);
  AppendCp1251AsUtf8(appended, "");
  EXPECT_EQ(appended, "ab" + utf8);
  EXPECT_EQ(Cp1251ToUtf8("\xC0\x88\x41"),
            "\u0410\u20AC"
            "A");
}

TEST(Codepage, Utf8RoundTripAndRefusals) {
  const std::string text = "Ёжик в тумане «№1» – €";
  const auto cp = Utf8ToCp1251(text);
  ASSERT_TRUE(cp.has_value());
  EXPECT_EQ(cp->size(), 22u);
  EXPECT_EQ(Cp1251ToUtf8(*cp), text);
  EXPECT_FALSE(Utf8ToCp1251("日本").has_value());      // not in 1251
  EXPECT_FALSE(Utf8ToCp1251("\xD0").has_value());      // truncated sequence
  EXPECT_FALSE(Utf8ToCp1251("\xFF\xFE").has_value());  // not UTF-8
  // Overlong forms are malformed: none may pass for '/', '.' or a letter.
  for (const char* overlong :
       {"\xC0\xAF", "\xC0\xAE\xC0\xAE", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xE0\x90\x81", "\xC1\xBF"}) {
    EXPECT_FALSE(Utf8ToCp1251(overlong).has_value()) << overlong;
    EXPECT_FALSE(IsValidUtf8(overlong)) << overlong;
  }
  // Well-formed is not the same as held by 1251.
  for (const char* wellFormed : {"", "abc", "日本", "Ёжик", "\xF0\x9F\x98\x80"}) EXPECT_TRUE(IsValidUtf8(wellFormed));
  for (const char* malformed : {"\xD0", "\xFF\xFE", "a\x80", "\xE6\x97"}) EXPECT_FALSE(IsValidUtf8(malformed));
  std::string appended = "x";
  AppendCp1251AsUtf8(appended, *cp);
  EXPECT_EQ(appended, "x" + text);
  EXPECT_EQ(FoldCase(*Utf8ToCp1251("ЁЖИК Hedgehog")), *Utf8ToCp1251("ёжик hedgehog"));
}

TEST(Codepage, LettersAndDigits) {
  for (const char* s : {"a", "Z", "0", "9", "Ж", "ё", "ї", "Ґ"}) {
    // Each sample is a single character, so byte [0] is all of it. The cast matters where char is
    // signed: Ж is 0xC6 and would otherwise be negative.
    EXPECT_TRUE(IsLetterOrDigit1251(static_cast<unsigned char>((*Utf8ToCp1251(s))[0]))) << s;
  }
  for (const char* s : {" ", "-", "«", "\u00A0", "№", "_", "…"}) {
    EXPECT_FALSE(IsLetterOrDigit1251(static_cast<unsigned char>((*Utf8ToCp1251(s))[0]))) << s;
  }
}

}  // namespace
}  // namespace spravka
