// The 1251 code page: decoding and encoding are inverse, the encoder takes
// only well-formed UTF-8 of characters 1251 holds (no overlong forms, no
// surrogates), and case folding keeps lengths, letters and its own result.
#include <string>

#include "core/book/codepage.h"
#include "core/book/is_non_blank.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  const std::string_view text = fuzz::AsText(data, size);

  const std::string utf8 = Cp1251ToUtf8(text);
  const auto back = Utf8ToCp1251(utf8);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(*back == text);

  // Read as UTF-8, the input converts only when it is the canonical form of its result.
  if (const auto encoded = Utf8ToCp1251(text)) FUZZ_CHECK(Cp1251ToUtf8(*encoded) == text);

  const std::string folded = FoldCase(text);
  FUZZ_CHECK(folded.size() == text.size());
  FUZZ_CHECK(FoldCase(folded) == folded);
  bool blank = true;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = data[i];
    FUZZ_CHECK(static_cast<unsigned char>(folded[i]) == FoldCaseTable1251()[byte]);
    FUZZ_CHECK(IsLetterOrDigit1251(byte) == IsLetterOrDigit1251(FoldCase1251(byte)));
    FUZZ_CHECK(UnicodeToCp1251(Cp1251ToUnicode(byte)) == byte);
    if (!(byte == ' ' || (byte >= 0x09 && byte <= 0x0D))) blank = false;
  }
  FUZZ_CHECK(IsNonBlank(text) == !blank);
  return 0;
}
