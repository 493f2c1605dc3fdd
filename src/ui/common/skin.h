#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace spravka {

// Colours of an owner-drawn list row, from the skin's comment block
// "/* item: normal-text=#3b2f22; normal-bg=#efe8dc; selected-text=#fff;
//    selected-bg=#8b6b4a; focused-bg=#a6845f; hot-bg=#e3d7c4 */".
struct SkinItemColours {
  QColor normalText;
  QColor normalBackground;
  QColor selectedText;
  QColor selectedBackground;
  QColor focusedBackground;
  QColor hotBackground;
};

// A skin is a Qt style sheet; widgets are selected by their skinObject property.
struct Skin {
  QString styleSheet;
  std::optional<SkinItemColours> item;  // present when the skin styles "ListBox" rows
};

class BookDir;

// The book's skin file "\Data\skins\myskin.mskn", read like every book file
// (a regular file of at most 1 MB), its url()s confined to the book.
// Nothing when it cannot be read.
std::optional<Skin> LoadSkinFile(const BookDir& book);

// Marks a widget for the skin: a style sheet selects it with [skinObject="NAME"].
void SetSkinObject(QWidget* widget, const char* skinObject);

// The full path Qt may open for a skin url(), or nothing.
using SkinUrlResolver = std::function<std::optional<QString>(const QString& url)>;

// The style sheet as Qt's parser will read it, with every file it could name
// checked: escapes are decoded first as Qt decodes them (leaving no
// backslash), every url() becomes url("<full path>") from `resolve` or
// "none", and qproperty- declarations, which can hand a widget HTML or a
// source that it loads from anywhere, are renamed so that none applies.
// "a { image: url(x.png) }" -> "a { image: url(\"/book/Data/skins/x.png\") }"
QString ConfineSkinUrls(const QString& styleSheet, const SkinUrlResolver& resolve);

// The resolver of the book's skin: relative to the skin's folder, through the
// book's resolver, never outside the book, a regular picture within its limit.
std::optional<QString> ResolveSkinUrl(const BookDir& book, const QString& url);

std::optional<SkinItemColours> ParseSkinItemColours(const QString& styleSheet);

}  // namespace spravka
