// The skin's style sheet confined to the book: whatever the sheet, what Qt
// reads holds no backslash (so no escape can build a token), no qproperty-
// declaration, and every url( in it is one this code wrote, naming a path
// the resolver gave.
//
// Input: the style sheet (1251).
#include <QRegularExpression>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "ui/common/skin.h"
#include "ui/common/text_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  const QString sheet = FromCp1251(fuzz::AsText(data, size));
  const QString given = QStringLiteral("/book/Data/skins/ok.png");
  // Names starting with "ok" resolve; others do not.
  const QString confined = ConfineSkinUrls(sheet, [&given](const QString& url) -> std::optional<QString> {
    if (url.startsWith(QStringLiteral("ok"))) return given;
    return std::nullopt;
  });
  FUZZ_CHECK(!confined.contains(u'\\'));
  FUZZ_CHECK(!confined.contains(QChar(0)));
  FUZZ_CHECK(!confined.contains(QStringLiteral("qproperty-"), Qt::CaseInsensitive));
  static const QRegularExpression url(QStringLiteral(R"(url[ \t\n\r\f]*\()"),
                                      QRegularExpression::CaseInsensitiveOption);
  for (auto it = url.globalMatch(confined); it.hasNext();) {
    const auto match = it.next();
    FUZZ_CHECK(match.captured() == QStringLiteral("url("));
    FUZZ_CHECK(QStringView(confined).mid(match.capturedEnd(), given.size() + 3) ==
               QStringLiteral("\"%1\")").arg(given));
  }
  return 0;
}
