#include "ui/page/doc_host.h"

#include <QMenu>

namespace spravka {

bool CMyHost::ShowContextMenu(MenuKind, const QPoint& screenPos) {
  // The same menu for text, a selection, an image or a link; the view's
  // own menu never shows.
  if (Menu) Menu->popup(screenPos);
  return true;
}

}  // namespace spravka
