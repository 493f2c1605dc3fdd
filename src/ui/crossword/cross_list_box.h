#pragma once

#include "ui/common/skin_list_box.h"

class QFontMetrics;

namespace spravka {

// The list box of the main window's tabs (crossword words, search results):
// the book's skinned list box with 16-pixel lines, taller when the font
// needs it. Enter raises EnterPressed, which the window treats as a press of
// its default button.
class CrossListBox final : public SkinListBox {
  Q_OBJECT

 public:
  static constexpr int kLineHeight = 16;
  // The height of a line in a font: kLineHeight at the usual font.
  static int LineHeight(const QFontMetrics& metrics);

  explicit CrossListBox(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(CrossListBox)

 Q_SIGNALS:
  void EnterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace spravka
