/*
 * Paints each results row as a title on the left and a count on the right, over a background
 * chosen by the row's state. paint and TitleCut both split the text at its first TAB, lay the row
 * out with ResultLineLayout and fit the title with FitResultTitle, so TitleCut's answer matches
 * what is drawn. The two must stay in step: the inset of 2 pixels and the shared count width
 * decide where a title is cut.
 */
#include "ui/search/search_result_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace spravka {

// The column boundary is a bare width while the right edge includes the left offset, so the count
// rectangle is wider than countWidth by that offset. A 200-pixel row at x = 0 arrives with left 2
// and width 198: the title covers x 2 to 156, pixel 157 stays blank and the count covers 158 to
// 199.
ResultLineRects ResultLineLayout(const QRect& drawRect, int countWidth) {
  const int left = drawRect.left();
  const int right = drawRect.left() + drawRect.width();  // exclusive
  const int w = drawRect.width();
  const int countLeft = w - countWidth;
  const int titleRight = w - countWidth - 1;  // exclusive
  return {QRect(QPoint(left, drawRect.top()), QPoint(titleRight - 1, drawRect.bottom())),
          QRect(QPoint(countLeft, drawRect.top()), QPoint(right - 1, drawRect.bottom()))};
}

QString FitResultTitle(const QFontMetrics& metrics, const QString& title, bool trailingTab, int width) {
  const int tabStop = 8 * metrics.averageCharWidth();
  const int text = metrics.horizontalAdvance(title);
  // The TAB runs to the next stop strictly past the text: with stops every 48 pixels, a 100-pixel
  // title needs 144, and so does one of exactly 96. Testing tabStop first avoids a division by
  // zero.
  const int withTab = trailingTab && tabStop > 0 ? (text / tabStop + 1) * tabStop : text;
  if (withTab <= width) return title;
  // The end gives way to the ellipsis, the TAB first.
  const QString ellipsis(QChar(0x2026));
  // Starting at the full length lets a title that lacks room only for its TAB keep all its letters
  // before the ellipsis. A width too small even for the ellipsis, or negative, gives an empty
  // string.
  for (qsizetype n = title.size(); n >= 0; --n) {
    QString cut = title.left(n) + ellipsis;
    if (metrics.horizontalAdvance(cut) <= width) return cut;
  }
  return {};
}

ResultLineState SearchResultDelegate::StateOf(const QStyleOptionViewItem& option) {
  if (!(option.state & QStyle::State_Enabled)) return ResultLineState::Disabled;
  if (!(option.state & QStyle::State_Selected)) return ResultLineState::Normal;
  return (option.state & QStyle::State_HasFocus) ? ResultLineState::Focused : ResultLineState::Pressed;
}

QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A larger font gets taller lines; the usual one keeps 16 pixels.
  return {QStyledItemDelegate::sizeHint(option, index).width(), std::max(kLineHeight, option.fontMetrics.height() + 2)};
}

bool SearchResultDelegate::TitleCut(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QString line = index.data(Qt::DisplayRole).toString();
  const qsizetype tab = line.indexOf(QLatin1Char('\t'));
  const QString title = tab < 0 ? line : line.left(tab);
  const ResultLineRects rects = ResultLineLayout(option.rect.adjusted(2, 0, 0, 0), countWidth_);
  return FitResultTitle(QFontMetrics(option.font), title, tab >= 0, rects.title.width()) != title;
}

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const ResultLineState state = StateOf(option);
  const QPalette& palette = option.palette;
  QColor background;
  QColor text;
  if (skin_ && *skin_) {
    const SkinItemColours& c = **skin_;
    switch (state) {
      case ResultLineState::Normal:
        background = c.normalBackground, text = c.normalText;
        break;
      case ResultLineState::Pressed:
        background = c.selectedBackground, text = c.selectedText;
        break;
      case ResultLineState::Focused:
        background = c.focusedBackground, text = c.selectedText;
        break;
      case ResultLineState::Disabled:
        background = c.normalBackground.darker(115), text = c.normalText;
        text.setAlpha(110);
        break;
    }
  } else {
    // The palette's highlight for the focused line, a paler one without the
    // focus, the disabled group's colours for a disabled list.
    switch (state) {
      case ResultLineState::Normal:
        background = palette.color(QPalette::Active, QPalette::Base);
        text = palette.color(QPalette::Active, QPalette::Text);
        break;
      case ResultLineState::Pressed: {
        const QColor h = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor b = palette.color(QPalette::Active, QPalette::Base);
        // The mean of each channel: a highlight of (0, 120, 215) on white gives (127, 187, 235),
        // which is why the ordinary text colour is used on it.
        background = QColor((h.red() + b.red()) / 2, (h.green() + b.green()) / 2, (h.blue() + b.blue()) / 2);
        text = palette.color(QPalette::Active, QPalette::Text);
        break;
      }
      case ResultLineState::Focused:
        background = palette.color(QPalette::Active, QPalette::Highlight);
        text = palette.color(QPalette::Active, QPalette::HighlightedText);
        break;
      case ResultLineState::Disabled:
        background = palette.color(QPalette::Disabled, QPalette::Window);
        text = palette.color(QPalette::Disabled, QPalette::Text);
        break;
    }
  }

  painter->save();
  painter->fillRect(option.rect, background);
  if (state == ResultLineState::Focused) {
    QPen frame(text, 1, Qt::DotLine);
    painter->setPen(frame);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
    // to stay inside this row.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  }

  const QString line = index.data(Qt::DisplayRole).toString();
  const qsizetype tab = line.indexOf(QLatin1Char('\t'));
  const QString title = tab < 0 ? line : line.left(tab);
  const QString count = tab < 0 ? QString() : line.mid(tab + 1);
  const ResultLineRects rects = ResultLineLayout(option.rect.adjusted(2, 0, 0, 0), countWidth_);
  painter->setFont(option.font);
  painter->setPen(text);
  painter->drawText(rects.count, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, count);
  // Set only after the count is drawn, because this clip shuts out the count column; restore()
  // lifts it before the next row.
  painter->setClipRect(rects.title);
  painter->drawText(rects.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    FitResultTitle(QFontMetrics(option.font), title, tab >= 0, rects.title.width()));
  painter->restore();
}

}  // namespace spravka
