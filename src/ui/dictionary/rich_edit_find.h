#pragma once

#include <QString>

class QPlainTextEdit;
class QTextDocument;

namespace spravka {

// The user state of a block that continues the line of the block before it
// (a long article line shown as several blocks).
inline constexpr int kContinuedLine = 1;

// The document position of the first occurrence of word at or after `from`,
// matching case exactly, not only whole words; -1 when there is none or the
// word is empty. Positions count one per character and one per line break.
// A line shown as several blocks is searched as one.
int FindExactInDocument(const QTextDocument& document, const QString& word, int from);

// The position `characters` of the text after `position`, stepping over the
// breaks between the blocks of one line.
int AdvanceInDocument(const QTextDocument& document, int position, int characters);

// Scrolls the view so that the line holding `position` is its top line, as
// far as the view can scroll.
void ScrollLineToTop(QPlainTextEdit& edit, int position);

// The line of the view that holds `position`, counting wrapped lines.
int VisualLineOf(const QPlainTextEdit& edit, int position);

}  // namespace spravka
