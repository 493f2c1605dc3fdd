#include "dictionary/rich_edit_find.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace spravka {

int FindExactInDocument(const QTextDocument& document, const QString& word, int from) {
  if (word.isEmpty()) return -1;
  // A headword holds no line break, so each line is searched on its own.
  for (QTextBlock block = document.findBlock(std::max(from, 0)); block.isValid(); block = block.next()) {
    const int offset = std::max(from - block.position(), 0);
    const qsizetype at = block.text().indexOf(word, offset, Qt::CaseSensitive);
    if (at >= 0) return block.position() + static_cast<int>(at);
  }
  return -1;
}

int VisualLineOf(const QPlainTextEdit& edit, int position) {
  const QTextBlock block = edit.document()->findBlock(position);
  if (!block.isValid()) return 0;
  int lineInBlock = 0;
  if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    if (line.isValid()) lineInBlock = line.lineNumber();
  }
  return block.firstLineNumber() + lineInBlock;
}

void ScrollLineToTop(QPlainTextEdit& edit, int position) {
  // The plain-text view scrolls by lines: the bar's value is the top line.
  edit.verticalScrollBar()->setValue(VisualLineOf(edit, position));
}

}  // namespace spravka
