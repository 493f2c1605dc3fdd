#pragma once

#include <QIcon>

namespace spravka {

enum class MenuIcon { Copy, CopyAll, Find, Print, PageSetup, PrintPreview };

// The pictures of the page's context menu and the print menu: the desktop
// theme's icon, or a drawn one when the theme has none.
QIcon PageMenuIcon(MenuIcon which);

}  // namespace spravka
