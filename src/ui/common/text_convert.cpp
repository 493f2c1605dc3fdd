/*
 * Converts text one character at a time between QString and 1251 bytes, and shortens long text for
 * display. The two cutting functions add the ellipsis on top of their limit.
 */
#include "ui/common/text_convert.h"

#include "core/book/codepage.h"
#include "core/book/is_non_blank.h"

namespace spravka {

QString FromCp1251(std::string_view text) {
  // Left uninitialized because the loop fills every position: one byte gives exactly one QChar.
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* dst = out.data();
  for (const char c : text) *dst++ = QChar(Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

QString RowText(std::string_view text) {
  // Cutting bytes before converting them keeps the cost bounded however long the line is.
  if (text.size() <= kRowTextLimit) return FromCp1251(text);
  return FromCp1251(text.substr(0, kRowTextLimit)) + QStringLiteral("…");
}

QString BoxText(const QString& text) {
  // A text of 4000 passes unchanged; one of 4001 becomes 4000 plus the ellipsis.
  if (text.size() <= kBoxTextLimit) return text;
  return text.left(kBoxTextLimit) + QStringLiteral("…");
}

std::optional<std::string> ToCp1251(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar ch : text) {
    const auto byte = UnicodeToCp1251(ch.unicode());
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

bool IsNonBlankText(const QString& text) {
  const auto bytes = ToCp1251(text);
  return !bytes || IsNonBlank(*bytes);
}

}  // namespace spravka
