/*
 * Loads a skin: a style sheet plus the colours for list rows that are painted by code.
 * LoadSkinFile decodes the file from code page 1251 and hands the text to ParseSkinItemColours,
 * which searches it for the item comment. Since the colours sit in a comment, Qt skips them when
 * the same text is applied as a style sheet. A skin without usable colours still loads, with item
 * left empty.
 */
#include "app/skin.h"

#include <QRegularExpression>
#include <filesystem>

#include "app/book_dir.h"
#include "app/text_convert.h"

namespace spravka {

std::optional<SkinItemColours> ParseSkinItemColours(const QString& styleSheet) {
  // The lazy group stops at the first comment end, and the dot option lets the block span several
  // lines.
  static const QRegularExpression block(QStringLiteral(R"(/\*\s*item\s*:(.*?)\*/)"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const auto match = block.match(styleSheet);
  if (!match.hasMatch()) return std::nullopt;
  SkinItemColours c;
  const QList<QString> pairs = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString& pair : pairs) {
    const auto eq = pair.indexOf(QLatin1Char('='));
    // Malformed pairs, unreadable colours and unknown keys are skipped singly; if a key is
    // repeated, its last valid colour wins.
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
  // Both normal colours are required because the fallbacks below are derived from them.
  if (!c.normalText.isValid() || !c.normalBackground.isValid()) return std::nullopt;
  if (!c.selectedText.isValid()) c.selectedText = c.normalText;
  // darker(130) divides the brightness by 1.3, so 239 becomes about 184; hot rows, at 110, get
  // about 217. The selected background must be settled before the focused one, which copies it.
  if (!c.selectedBackground.isValid()) c.selectedBackground = c.normalBackground.darker(130);
  if (!c.focusedBackground.isValid()) c.focusedBackground = c.selectedBackground;
  if (!c.hotBackground.isValid()) c.hotBackground = c.normalBackground.darker(110);
  return c;
}

std::optional<Skin> LoadSkinFile(const QString& path) {
  // Regular files only: opening a pipe would wait for a writer before the window shows.
  const auto bytes = ReadWholeFile(std::filesystem::path(path.toStdString()));
  if (!bytes) return std::nullopt;
  Skin skin;
  skin.styleSheet = FromCp1251(*bytes);
  skin.item = ParseSkinItemColours(skin.styleSheet);
  return skin;
}

}  // namespace spravka
