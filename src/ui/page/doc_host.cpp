#include "ui/page/doc_host.h"

#include <QMenu>

namespace spravka {

bool PageHost::ShowContextMenu(MenuKind, const QPoint& screenPos) {
  // The same menu for text, a selection, an image or a link; the view's
  // own menu never shows.
  if (menu) menu->popup(screenPos);
  return true;
}

}  // namespace spravka
