/*
 * Splits an article's long lines into bounded blocks for display and joins them again when text is
 * taken out. SetArticleText puts an extra '\n' at each split and marks the block after it through
 * its user state; ArticleTextBetween reads that mark to leave those breaks out, and copying from
 * the view goes through it.
 */
#include "ui/dictionary/article_text.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "ui/dictionary/rich_edit_find.h"

namespace spravka {
namespace {

// Where a long line is broken: after the last space in the block's final
// stretch, else at the block length.
qsizetype BlockEnd(QStringView line, qsizetype start) {
  const qsizetype end = start + kArticleBlockLength;
  if (end >= line.size()) return line.size();
  // The space stays at the end of the earlier block: with start 0 and a space at index 4000 the
  // result is 4001. The result is above start in each case, so the caller's loop moves on.
  for (qsizetype i = end; i > end - kArticleBlockLength / 16; --i) {
    if (line[i - 1] == u' ') return i;
  }
  return end;
}

}  // namespace

ArticleView::ArticleView(QWidget* parent) : QPlainTextEdit(parent) {}

QMimeData* ArticleView::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(ArticleTextBetween(*document(), cursor.selectionStart(), cursor.selectionEnd()));
  return data;
}

void SetArticleText(QPlainTextEdit& edit, const QString& text) {
  QString shown;
  shown.reserve(text.size() + text.size() / kArticleBlockLength + 1);
  std::vector<int> continued;  // block numbers that go on the line before them
  int block = 0;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (;;) {
    qsizetype end = start;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    const QStringView line = QStringView(text).mid(start, end - start);
    for (qsizetype from = 0;;) {
      const qsizetype to = BlockEnd(line, from);
      shown.append(line.mid(from, to - from));
      if (to >= line.size()) break;
      shown.append(u'\n');
      continued.push_back(++block);
      from = to;
    }
    // A text that ends with a line break gets one more pass with an empty line, so its last, empty
    // line is kept.
    if (end >= n) break;
    if (text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ++end;
    shown.append(u'\n');
    ++block;
    start = end + 1;
  }
  edit.setPlainText(shown);
  QTextDocument& document = *edit.document();
  // Marked after setPlainText, which builds the blocks anew. The numbers fit because `block` rose
  // by one with each '\n' appended to `shown`.
  for (const int number : continued) document.findBlockByNumber(number).setUserState(kContinuedLine);
}

QString ArticleTextBetween(const QTextDocument& document, int from, int to) {
  QString text;
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
    const int begin = std::max(from - block.position(), 0);
    const int end = std::min(to - block.position(), block.length() - 1);
    // A block that starts at `from` adds no break: that break lies before the range.
    if (block.position() > from && block.userState() != kContinuedLine) text.append(u'\n');
    if (end > begin) text.append(QStringView(block.text()).mid(begin, end - begin));
  }
  return text;
}

}  // namespace spravka
