#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>

#include "app/app_icon.h"
#include "ui/common/toolbar_icons.h"

namespace spravka {
namespace {

TEST(Icons, ApplicationIconComesInEveryInstalledSize) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    const QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
    EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
    EXPECT_TRUE(pixmap.hasAlphaChannel()) << size;  // rounded corners, not a square
  }
}

// On a screen of higher density every toolbar picture has the pixels to fill
// its place, instead of a small picture stretched up.
TEST(Icons, ToolbarIconsAreSharpOnDenseScreens) {
  const ToolIcon icons[] = {ToolIcon::Back,  ToolIcon::Forward, ToolIcon::Dictionary, ToolIcon::Find,
                            ToolIcon::Print, ToolIcon::ZoomOut, ToolIcon::ZoomIn,     ToolIcon::About};
  for (const ToolIcon which : icons) {
    const QIcon icon = ToolbarIcon(which);
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
      const QPixmap pixmap = icon.pixmap(QSize(20, 20), ratio);
      EXPECT_GE(pixmap.width(), qRound(20 * ratio)) << static_cast<int>(which) << " at " << ratio;
      EXPECT_GE(pixmap.height(), qRound(20 * ratio)) << static_cast<int>(which) << " at " << ratio;
    }
  }
}

}  // namespace
}  // namespace spravka
