/*
 * Gives each toolbar or tree entry its icon, preferring the desktop theme's and falling back to
 * one made here. ToolbarIcon pairs a value with its theme name and its fallback. Folder and Page
 * fall back to the widget style's standard icons, the rest to pictures painted by Drawn, which
 * collects three sizes from DrawnAt. Pixmaps and the style both need the application object, so
 * none of this can run before it exists.
 */
#include "ui/common/toolbar_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace spravka {
namespace {

const QColor kInk(0x5a, 0x43, 0x2c);

// Drawn on a 32-unit grid at the pixel size asked for.
QPixmap DrawnAt(ToolIcon which, int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  switch (which) {
    case ToolIcon::Back:
    case ToolIcon::Forward: {
      QPainterPath arrow;
      arrow.moveTo(20, 6);
      arrow.lineTo(10, 16);
      arrow.lineTo(20, 26);
      // Mirrors the Back arrow with x' = 32 - x, so its tip moves from 10 to 22. The last argument
      // combines the mirror with the scale already set; without it the scale would be lost and the
      // larger sizes drawn too small.
      if (which == ToolIcon::Forward) p.setTransform(QTransform(-1, 0, 0, 1, 32, 0), true);
      p.drawPath(arrow);
      break;
    }
    case ToolIcon::Dictionary:
      p.setBrush(QColor(0xe8, 0xdc, 0xc8));
      p.drawRect(QRectF(7, 5, 18, 22));
      p.drawLine(QPointF(11, 11), QPointF(21, 11));
      p.drawLine(QPointF(11, 16), QPointF(21, 16));
      p.drawLine(QPointF(11, 21), QPointF(18, 21));
      break;
    case ToolIcon::Find:
    case ToolIcon::ZoomOut:
    case ToolIcon::ZoomIn:
      p.drawEllipse(QPointF(13, 13), 8, 8);
      p.drawLine(QPointF(19, 19), QPointF(27, 27));
      // The zoom icons share the magnifier: a horizontal stroke makes the minus, and ZoomIn adds a
      // vertical one to make the plus.
      if (which != ToolIcon::Find) p.drawLine(QPointF(9, 13), QPointF(17, 13));
      if (which == ToolIcon::ZoomIn) p.drawLine(QPointF(13, 9), QPointF(13, 17));
      break;
    case ToolIcon::Print:
      p.drawRect(QRectF(5, 12, 22, 11));
      // The body is drawn first, so that the white lower sheet covers its bottom edge at y = 23.
      p.setBrush(Qt::white);
      p.drawRect(QRectF(10, 5, 12, 7));
      p.drawRect(QRectF(10, 19, 12, 8));
      break;
    case ToolIcon::About:
      p.drawEllipse(QPointF(16, 16), 12, 12);
      p.drawLine(QPointF(16, 14), QPointF(16, 23));
      // The round pen cap turns this single point into a visible dot.
      p.drawPoint(QPointF(16, 9));
      break;
    // Nothing is painted for these two, because ToolbarIcon takes their fallback from the style.
    case ToolIcon::Folder:
    case ToolIcon::Page:
      break;
  }
  return pm;
}

// A large copy too, so that high-density screens get sharp lines, not a stretched small picture.
QIcon Drawn(ToolIcon which) {
  QIcon icon;
  for (const int size : {32, 64, 128}) icon.addPixmap(DrawnAt(which, size));
  return icon;
}

}  // namespace

QIcon ToolbarIcon(ToolIcon which) {
  QStyle* style = QApplication::style();
  switch (which) {
    case ToolIcon::Back:
      // The fallback is an argument, so it is painted even when the theme has the icon. Callers
      // that need an icon often should keep it.
      return QIcon::fromTheme(QStringLiteral("go-previous"), Drawn(which));
    case ToolIcon::Forward:
      return QIcon::fromTheme(QStringLiteral("go-next"), Drawn(which));
    case ToolIcon::Dictionary:
      return QIcon::fromTheme(QStringLiteral("accessories-dictionary"), Drawn(which));
    case ToolIcon::Find:
      return QIcon::fromTheme(QStringLiteral("edit-find"), Drawn(which));
    case ToolIcon::Print:
      return QIcon::fromTheme(QStringLiteral("document-print"), Drawn(which));
    case ToolIcon::ZoomOut:
      return QIcon::fromTheme(QStringLiteral("zoom-out"), Drawn(which));
    case ToolIcon::ZoomIn:
      return QIcon::fromTheme(QStringLiteral("zoom-in"), Drawn(which));
    case ToolIcon::About:
      return QIcon::fromTheme(QStringLiteral("help-about"), Drawn(which));
    case ToolIcon::Folder:
      return QIcon::fromTheme(QStringLiteral("folder"), style->standardIcon(QStyle::SP_DirIcon));
    case ToolIcon::Page:
      return QIcon::fromTheme(QStringLiteral("text-html"), style->standardIcon(QStyle::SP_FileIcon));
  }
  return {};
}

}  // namespace spravka
