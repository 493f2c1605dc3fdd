/*
 * Finds text in a document whose long lines are split into blocks, and scrolls to it. Blocks
 * marked kContinuedLine are joined to the line before them for searching, and offsets in the
 * joined line are translated back to document positions, where each block break takes up one
 * position. AdvanceInDocument makes the same correction when measuring a length.
 */
#include "ui/dictionary/rich_edit_find.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>
#include <vector>

namespace spravka {

int FindExactInDocument(const QTextDocument& document, const QString& word, int from) {
  if (word.isEmpty()) return -1;
  from = std::max(from, 0);
  QTextBlock block = document.findBlock(from);
  while (block.isValid() && block.userState() == kContinuedLine && block.previous().isValid()) block = block.previous();
  // A headword holds no line break, so each line is searched on its own.
  std::vector<std::pair<int, qsizetype>> parts;  // block position, offset in the line
  while (block.isValid()) {
    QString line = block.text();
    parts.assign(1, {block.position(), 0});
    block = block.next();
    for (; block.isValid() && block.userState() == kContinuedLine; block = block.next()) {
      // A first block of 4096 characters at position 0 puts the next at position 4097 but offset
      // 4096, since the break is not part of the joined line.
      parts.emplace_back(block.position(), line.size());
      line += block.text();
    }
    qsizetype offset = 0;
    for (const auto& [position, at] : parts) {
      // The last block at or before `from` decides: with that layout, from = 4100 gives offset
      // 4096 + 3 = 4099. Later lines lie wholly after `from` and keep offset 0.
      if (position <= from) offset = at + (from - position);
    }
    const qsizetype found = line.indexOf(word, offset, Qt::CaseSensitive);
    // `block` already stands on the next line's first block, so the search simply goes on.
    if (found < 0) continue;
    // Picks the last block that begins at or before the hit: offset 4100 falls in the second block
    // and becomes position 4097 + 4 = 4101.
    auto part = parts.begin();
    while (part + 1 != parts.end() && (part + 1)->second <= found) ++part;
    return part->first + static_cast<int>(found - part->second);
  }
  return -1;
}

// With a block of 4096 characters at 0, five characters from 4094 use the two left there, skip the
// break and end at 4097 + 3 = 4100.
int AdvanceInDocument(const QTextDocument& document, int position, int characters) {
  QTextBlock block = document.findBlock(position);
  while (block.isValid() && characters > 0) {
    const int left = block.position() + block.length() - 1 - position;
    if (characters <= left) return position + characters;
    characters -= left;
    const QTextBlock next = block.next();
    // A break between real lines counts as a character, so the rest is added without a skip.
    if (!next.isValid() || next.userState() != kContinuedLine) return position + left + characters;
    position = next.position();
    block = next;
  }
  return position + characters;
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
