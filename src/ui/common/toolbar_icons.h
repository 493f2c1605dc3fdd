#pragma once

#include <QIcon>

namespace spravka {

enum class ToolIcon { Back, Forward, Dictionary, Find, Print, ZoomOut, ZoomIn, About, Folder, Page };

// The desktop theme's icon, or a drawn one when the theme has none.
QIcon ToolbarIcon(ToolIcon which);

}  // namespace spravka
