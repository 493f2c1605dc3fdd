#pragma once

#include <QString>

class QPlainTextEdit;
class QTextDocument;

namespace spravka {

// The document position of the first occurrence of word at or after `from`,
// matching case exactly, not only whole words; -1 when there is none or the
// word is empty. Positions count one per character and one per line break.
int FindExactInDocument(const QTextDocument& document, const QString& word, int from);

// Scrolls the view so that the line holding `position` is its top line, as
// far as the view can scroll.
void ScrollLineToTop(QPlainTextEdit& edit, int position);

// The line of the view that holds `position`, counting wrapped lines.
int VisualLineOf(const QPlainTextEdit& edit, int position);

}  // namespace spravka
