/*
 * Chooses the menu pictures and draws the ones a desktop theme may lack. PageMenuIcon takes Find
 * and Print from the toolbar's set; for the other four it asks the theme and hands over a picture
 * painted by Drawn as the fallback.
 */
#include "ui/page/menu_icons.h"

#include <QPainter>
#include <QPixmap>

#include "ui/common/toolbar_icons.h"

namespace spravka {
namespace {

const QColor kInk(0x5a, 0x43, 0x2c);
const QColor kPaper(0xfb, 0xf8, 0xf1);

void Sheet(QPainter& p, const QRectF& r, int lines) {
  p.setBrush(kPaper);
  p.drawRect(r);
  for (int i = 0; i < lines; ++i) {
    // Lines that would come within 3 of the bottom edge are left out: a sheet from 3 to 22 asked
    // for 4 lines gets them at 8, 12 and 16, as 20 is past 19.
    const qreal y = r.top() + 5 + i * 4;
    if (y > r.bottom() - 3) break;
    p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
  }
}

QIcon Drawn(MenuIcon which) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  switch (which) {
    case MenuIcon::Copy:
      Sheet(p, QRectF(4, 3, 15, 19), 0);
      // Painted second, so its paper fill covers the corner of the sheet behind.
      Sheet(p, QRectF(13, 10, 15, 19), 0);
      break;
    case MenuIcon::CopyAll:
      Sheet(p, QRectF(4, 3, 15, 19), 4);
      Sheet(p, QRectF(13, 10, 15, 19), 4);
      break;
    case MenuIcon::PageSetup:
      Sheet(p, QRectF(6, 3, 18, 26), 0);
      p.setPen(QPen(kInk, 1.5, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(10, 7, 10, 18));
      break;
    case MenuIcon::PrintPreview:
      Sheet(p, QRectF(4, 3, 18, 24), 4);
      // Partly transparent, so the text lines show through the lens.
      p.setBrush(QColor(255, 255, 255, 160));
      p.drawEllipse(QPointF(19, 19), 6, 6);
      p.drawLine(QPointF(23.5, 23.5), QPointF(29, 29));
      break;
    case MenuIcon::Find:
    case MenuIcon::Print:
      break;
  }
  return QIcon(pm);
}

}  // namespace

QIcon PageMenuIcon(MenuIcon which) {
  switch (which) {
    case MenuIcon::Copy:
      return QIcon::fromTheme(QStringLiteral("edit-copy"), Drawn(which));
    case MenuIcon::CopyAll:
      return QIcon::fromTheme(QStringLiteral("edit-select-all"), Drawn(which));
    case MenuIcon::Find:
      return ToolbarIcon(ToolIcon::Find);
    case MenuIcon::Print:
      return ToolbarIcon(ToolIcon::Print);
    case MenuIcon::PageSetup:
      return QIcon::fromTheme(QStringLiteral("document-page-setup"), Drawn(which));
    case MenuIcon::PrintPreview:
      return QIcon::fromTheme(QStringLiteral("document-print-preview"), Drawn(which));
  }
  return {};
}

}  // namespace spravka
