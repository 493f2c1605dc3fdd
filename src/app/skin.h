#pragma once

#include <QColor>
#include <QString>
#include <optional>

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

// Nothing when the file cannot be read.
std::optional<Skin> LoadSkinFile(const QString& path);

std::optional<SkinItemColours> ParseSkinItemColours(const QString& styleSheet);

}  // namespace spravka
