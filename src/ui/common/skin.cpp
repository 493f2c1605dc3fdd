/*
 * Turns the book's skin file into a style sheet for Qt and the row colours written in one of its
 * comments. LoadSkinFile drives the work: it reads the bytes, converts them from 1251, has
 * ConfineSkinUrls rewrite the text with ResolveSkinUrl judging the targets, and gives the
 * rewritten sheet to ParseSkinItemColours. SetSkinObject stands apart from that path and sets the
 * property that the sheet's selectors match.
 */
#include "ui/common/skin.h"

#include <QWidget>

#include <QRegularExpression>
#include <filesystem>

#include "core/book/book_dir.h"
#include "core/book/data_paths.h"
#include "core/page/book_link.h"
#include "ui/common/text_convert.h"

namespace spravka {

// Only the first item block in the sheet counts. Within it a later pair overrides an earlier one
// of the same key, and a pair with no "=", an unknown key or an unreadable colour is passed over.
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
    if (key == QLatin1String("normal-text"))
      c.normalText = colour;
    else if (key == QLatin1String("normal-bg"))
      c.normalBackground = colour;
    else if (key == QLatin1String("selected-text"))
      c.selectedText = colour;
    else if (key == QLatin1String("selected-bg"))
      c.selectedBackground = colour;
    else if (key == QLatin1String("focused-bg"))
      c.focusedBackground = colour;
    else if (key == QLatin1String("hot-bg"))
      c.hotBackground = colour;
  }
  // Both normal colours are required, since the missing ones are derived from them. With a normal
  // background of 200 in each channel, darker(130) gives about 154 for the selected row and
  // darker(110) about 182 for the hot one.
  if (!c.normalText.isValid() || !c.normalBackground.isValid()) return std::nullopt;
  if (!c.selectedText.isValid()) c.selectedText = c.normalText;
  if (!c.selectedBackground.isValid()) c.selectedBackground = c.normalBackground.darker(130);
  // Needs the selected background already filled in by the line above.
  if (!c.focusedBackground.isValid()) c.focusedBackground = c.selectedBackground;
  if (!c.hotBackground.isValid()) c.hotBackground = c.normalBackground.darker(110);
  return c;
}

namespace {

bool IsHexDigit(QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Qt's style sheet scanner decodes "\XXXXXX" escapes before it reads a token
// ("\75rl(" is "url("), and keeps other backslashes as escapes. Decoded the
// same way here, with every backslash and zero dropped, the text reads the
// same to this code and to Qt.
QString DecodeEscapes(const QString& sheet) {
  QString out;
  out.reserve(sheet.size());
  for (qsizetype i = 0; i < sheet.size();) {
    const QChar c = sheet.at(i);
    if (c != u'\\') {
      if (c != QChar(0)) out.append(c);
      ++i;
      continue;
    }
    ++i;
    qsizetype hex = 0;
    while (i + hex < sheet.size() && IsHexDigit(sheet.at(i + hex)) && hex < 6) ++hex;
    // No hex digit follows, so only the backslash goes and the next turn handles what comes after
    // it: "\g" becomes "g".
    if (hex == 0) continue;
    bool ok = false;
    const ushort code = QStringView(sheet).mid(i, hex).toUShort(&ok, 16);
    // Fails above FFFF, as for "\110000".
    if (!ok) continue;  // Qt keeps the digits as they stand
    i += hex;
    // A backslash written as "\5c" is dropped too, or it would begin a new escape when Qt reads
    // the result.
    if (code != u'\\' && code != 0) out.append(QChar(code));
  }
  return out;
}

bool IsCssSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// A path that Qt reads back unchanged inside url("...").
bool QuotablePath(const QString& path) {
  for (const QChar c : path) {
    if (c.unicode() < 0x20 || c == u'"' || c == u'\'' || c == u'\\' || c == u'(' || c == u')') return false;
  }
  return !path.isEmpty();
}

}  // namespace

// One pass from left to right: each turn renames a qproperty- prefix, replaces a whole url(), or
// copies text as it stands. The names are matched in any case and also inside longer words.
QString ConfineSkinUrls(const QString& styleSheet, const SkinUrlResolver& resolve) {
  const QString sheet = DecodeEscapes(styleSheet);
  static const QString url = QStringLiteral("url");
  static const QString qproperty = QStringLiteral("qproperty-");
  QString out;
  out.reserve(sheet.size());
  qsizetype i = 0;
  while (i < sheet.size()) {
    if (QStringView(sheet).mid(i, qproperty.size()).compare(qproperty, Qt::CaseInsensitive) == 0) {
      out.append(QStringLiteral("x-skipped-"));
      i += qproperty.size();
      continue;
    }
    if (QStringView(sheet).mid(i, url.size()).compare(url, Qt::CaseInsensitive) != 0) {
      out.append(sheet.at(i++));
      continue;
    }
    qsizetype j = i + url.size();
    while (j < sheet.size() && IsCssSpace(sheet.at(j))) ++j;
    // Just the letters, as in "curl": they are copied along with the spaces after them.
    if (j >= sheet.size() || sheet.at(j) != u'(') {
      out.append(sheet.mid(i, j - i));
      i = j;
      continue;
    }
    ++j;
    while (j < sheet.size() && IsCssSpace(sheet.at(j))) ++j;
    // Stays -1 until the closing parenthesis is found. After a quoted target only spaces may stand
    // before that parenthesis.
    qsizetype end = -1;
    QString target;
    if (j < sheet.size() && (sheet.at(j) == u'"' || sheet.at(j) == u'\'')) {
      const qsizetype close = sheet.indexOf(sheet.at(j), j + 1);
      if (close >= 0) {
        target = sheet.mid(j + 1, close - j - 1);
        qsizetype k = close + 1;
        while (k < sheet.size() && IsCssSpace(sheet.at(k))) ++k;
        if (k < sheet.size() && sheet.at(k) == u')') end = k;
      }
    } else {
      const qsizetype close = sheet.indexOf(u')', j);
      if (close >= 0) {
        target = sheet.mid(j, close - j).trimmed();
        end = close;
      }
    }
    if (end < 0) break;  // an unclosed url() ends the sheet: what follows is never read
    const std::optional<QString> path = target.isEmpty() ? std::nullopt : resolve(target);
    // A resolved path can still be refused here: one with a folder "Books (old)" holds
    // parentheses, so its picture becomes "none".
    if (path && QuotablePath(*path)) {
      out.append(QStringLiteral("url(\"")).append(*path).append(QStringLiteral("\")"));
    } else {
      out.append(QStringLiteral("none"));
    }
    // Goes on after the parenthesis, so the path just written is not scanned again.
    i = end + 1;
  }
  return out;
}

std::optional<QString> ResolveSkinUrl(const BookDir& book, const QString& url) {
  // Relative names only: an absolute path, a drive or a scheme ("file:",
  // ":/" for Qt's resources) names something outside the book.
  if (url.startsWith(u'/') || url.contains(u':')) return std::nullopt;
  const auto relative = ToCp1251(url);
  if (!relative) return std::nullopt;
  const auto file = book.Resolve(JoinBookPath(DataPaths::Skin, *relative));
  if (!file || ProbeFile(*file, BookFileKind::Picture) != ReadProblem::None) return std::nullopt;
  std::error_code ec;
  // Follows symbolic links and removes "..", so Qt gets the real file's full path. The error code
  // keeps a file that has vanished since the probe from throwing.
  const auto real = std::filesystem::canonical(*file, ec);
  if (ec) return std::nullopt;
  return QString::fromStdString(real.string());
}

std::optional<Skin> LoadSkinFile(const BookDir& book) {
  // Regular files only, opened without blocking: a pipe would hold the
  // window back, a device would be read without end.
  const auto bytes = book.Read(DataPaths::Skin, BookFileKind::Skin);
  if (!bytes) return std::nullopt;
  Skin skin;
  skin.styleSheet =
      ConfineSkinUrls(FromCp1251(*bytes), [&book](const QString& url) { return ResolveSkinUrl(book, url); });
  // The confined sheet still holds its comments, but an unclosed url() ahead of the item block
  // cuts the block off, and the skin then has no row colours.
  skin.item = ParseSkinItemColours(skin.styleSheet);
  return skin;
}

void SetSkinObject(QWidget* widget, const char* skinObject) {
  // Qt matches property selectors when it polishes a widget, so a name set after that shows only
  // once the widget is polished again.
  widget->setProperty("skinObject", QString::fromLatin1(skinObject));
}

}  // namespace spravka
