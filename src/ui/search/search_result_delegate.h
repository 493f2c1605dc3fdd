#pragma once

#include <QRect>
#include <QStyledItemDelegate>
#include <optional>

#include "ui/common/skin.h"

class QFontMetrics;

namespace spravka {

// The state a results line is drawn in.
enum class ResultLineState { Normal, Pressed, Focused, Disabled };

// Where the two parts of a results line go, from the line's rectangle as the
// list gives it to the drawing (the item rectangle moved 2 pixels right):
// the count from x = w - 40 to the right edge, the title from the left edge
// to x = w - 41, w being the rectangle's width used as a coordinate.
struct ResultLineRects {
  QRect title;
  QRect count;
};
ResultLineRects ResultLineLayout(const QRect& drawRect, int countWidth = 40);

// The title as drawn in a rectangle of that width: whole when it fits
// together with the blank its trailing TAB, when the line has one, expands to
// (tab stops every eight average characters), else cut with an ellipsis to fit.
QString FitResultTitle(const QFontMetrics& metrics, const QString& title, bool trailingTab, int width);

// Draws the lines of LBGlobalSearch: "title TAB count" in two columns, on the
// skin's item colours when the skin has them, else on the palette's. Each of
// the four states looks different.
class SearchResultDelegate final : public QStyledItemDelegate {
 public:
  static constexpr int kLineHeight = 16;
  static constexpr int kCountColumnWidth = 40;  // at the usual font; a wider caption widens it

  SearchResultDelegate(const std::optional<SkinItemColours>* skin, QObject* parent)
      : QStyledItemDelegate(parent), skin_(skin) {}

  static ResultLineState StateOf(const QStyleOptionViewItem& option);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Whether the line's title is drawn cut, in the line's rectangle option.rect.
  bool TitleCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  // The count column follows the "Кол." button above it.
  void SetCountColumnWidth(int width) { countWidth_ = width; }
  int CountColumnWidth() const { return countWidth_; }

 private:
  int countWidth_ = kCountColumnWidth;
  const std::optional<SkinItemColours>* skin_;  // the window's ResultsSkinObject
};

}  // namespace spravka
