// The sample skin's look of the lines of the crossword and dictionary lists:
// the selected line, the line under the pointer and the others each in the
// skin's colour.
#include <gtest/gtest.h>

#include <QHoverEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "dictionary/dictionary_gui_support.h"
#include "gui/gui_support.h"
#include "ui/common/skin_list_box.h"

namespace spravka {
namespace {

using test::FormFixture;

// The colour of a line a little left of its right end, where no text is drawn.
QColor LineColour(SkinListBox& list, int line) {
  const QImage image = list.viewport()->grab().toImage();
  const QRect rect = list.visualRect(list.model()->index(line, 0));
  return image.pixelColor(rect.right() - 3, rect.center().y());
}

void ExpectTheSkinsLines(SkinListBox& list) {
  ASSERT_GE(list.count(), 3);
  list.SetSelectedLine(0);
  const QPoint over = test::LineCentre(&list, 2);
  QHoverEvent hover(QEvent::HoverMove, over, list.viewport()->mapToGlobal(over), QPoint(1, 1));
  QApplication::sendEvent(list.viewport(), &hover);
  EXPECT_EQ(LineColour(list, 0).name().toStdString(), "#8b6b4a") << "selected";
  EXPECT_EQ(LineColour(list, 1).name().toStdString(), "#cec7bd") << "plain";
  EXPECT_EQ(LineColour(list, 2).name().toStdString(), "#e3d7c4") << "under the pointer";
}

TEST(SkinnedLines, SelectedHoveredAndPlainLinesInTheSkinsColours) {
  FormFixture f(SPRAVKA_SAMPLE_BOOK);
  f.Show();
  ASSERT_TRUE(f.messages.empty());

  f.Find<QTabWidget>("SeSkinPageControl1")->setCurrentIndex(2);
  QWidget* sheet = f.Find("KrswrdTabSheet");
  ASSERT_TRUE(sheet);
  test::Find<QLineEdit>(*sheet, "EditFind")->setText(QStringLiteral("+++++"));
  QTest::mouseClick(test::Find<QPushButton>(*sheet, "BtnFind"), Qt::LeftButton);
  {
    SCOPED_TRACE("LBKrswrd");
    ExpectTheSkinsLines(*test::Find<SkinListBox>(*sheet, "LBKrswrd"));
  }

  test::OpenDialog(f);
  test::Search(f, QStringLiteral("а"), false);
  {
    SCOPED_TRACE("SeSkinListBox1");
    ExpectTheSkinsLines(*test::Dialog(f).SeSkinListBox1);
  }
}

}  // namespace
}  // namespace spravka
