#include "app/skin.h"

#include <QFile>
#include <QRegularExpression>

#include "app/text_convert.h"

namespace spravka {

std::optional<SkinItemColours> ParseSkinItemColours(const QString& styleSheet) {
  static const QRegularExpression block(QStringLiteral(R"(/\*\s*item\s*:(.*?)\*/)"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const auto match = block.match(styleSheet);
  if (!match.hasMatch()) return std::nullopt;
  SkinItemColours c;
  const QList<QString> pairs = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString& pair : pairs) {
    const auto eq = pair.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = pair.left(eq).trimmed();
    const QColor colour = QColor::fromString(pair.mid(eq + 1).trimmed());
    if (!colour.isValid()) continue;
    if (key == QLatin1String("normal-text")) c.normalText = colour;
    else if (key == QLatin1String("normal-bg")) c.normalBackground = colour;
    else if (key == QLatin1String("selected-text")) c.selectedText = colour;
    else if (key == QLatin1String("selected-bg")) c.selectedBackground = colour;
    else if (key == QLatin1String("focused-bg")) c.focusedBackground = colour;
    else if (key == QLatin1String("hot-bg")) c.hotBackground = colour;
  }
  if (!c.normalText.isValid() || !c.normalBackground.isValid()) return std::nullopt;
  if (!c.selectedText.isValid()) c.selectedText = c.normalText;
  if (!c.selectedBackground.isValid()) c.selectedBackground = c.normalBackground.darker(130);
  if (!c.focusedBackground.isValid()) c.focusedBackground = c.selectedBackground;
  if (!c.hotBackground.isValid()) c.hotBackground = c.normalBackground.darker(110);
  return c;
}

std::optional<Skin> LoadSkinFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  Skin skin;
  skin.styleSheet = FromCp1251(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  skin.item = ParseSkinItemColours(skin.styleSheet);
  return skin;
}

}  // namespace spravka
