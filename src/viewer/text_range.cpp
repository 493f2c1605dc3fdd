/*
 * Holds stretches of a document's text as pairs of positions, and searches, selects, scrolls to
 * and paints them. OverDocument copies the text into a snapshot with one character per document
 * position, so an index into the snapshot also serves as a cursor position in the document. Moves
 * and searches work on the snapshot alone, while Select and ScrollIntoView go back to the
 * document, and only in a view that shows it. The methods that move one end keep start_ at or
 * before end_ by dragging the other end along.
 */
#include "viewer/text_range.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "viewer/page_view.h"

namespace spravka {
namespace {

// One character per document position: block texts at their positions, every
// position between them (paragraph and frame separators) a paragraph separator.
QString ReadDocumentText(const QTextDocument& document) {
  // The count includes the final separator. Paragraphs "ab" and "c" give 5: a and b at 0 and 1, a
  // separator at 2, c at 3, and the last separator at 4.
  const int count = document.characterCount();
  QString text(count, QChar(QChar::ParagraphSeparator));
  QChar* out = text.data();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString blockText = block.text();
    const int at = block.position();
    if (at < 0 || at + blockText.size() > count) continue;
    std::copy(blockText.cbegin(), blockText.cend(), out + at);
  }
  return text;
}

// The view borrows the string's buffer, so the string must outlive it and stay unchanged. Lengths
// are in UTF-16 units, as document positions are.
std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// One unit always folds to one unit, so folding never shifts a position. Ё (0x0401) lies outside
// both Russian ranges below and reaches toLower through its script; letters of other scripts, such
// as Greek, keep their case.
char16_t FoldPageChar(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  // The Russian letters without the lookups.
  if (c >= 0x0430 && c <= 0x045F) return c;
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
  const QChar ch(c);
  const QChar::Script script = ch.script();
  if (script == QChar::Script_Latin || script == QChar::Script_Cyrillic) return ch.toLower().unicode();
  return c;
}

bool IsPageWordChar(char32_t c) {
  if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
  // A combining accent belongs to the letter it sits on.
  return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

}  // namespace

TextRange::TextRange(std::shared_ptr<const Snapshot> snapshot) : snapshot_(std::move(snapshot)) {}

// A null document gives an empty text, and the range is then 0 to 0. Otherwise the range starts
// out covering the whole text.
TextRange TextRange::OverDocument(QTextDocument* document) {
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->document = document;
  if (document) snapshot->text = ReadDocumentText(*document);
  TextRange range(std::move(snapshot));
  range.end_ = range.documentEnd();
  return range;
}

int TextRange::documentEnd() const {
  // The document's last paragraph separator is no position of its text.
  return std::max(0, static_cast<int>(snapshot_->text.size()) - 1);
}

QString TextRange::text() const { return snapshot_->text.mid(start_, end_ - start_); }

std::optional<TextRange> TextRange::Duplicate() const {
  if (!snapshot_->document) return std::nullopt;
  return *this;
}

int TextRange::Clamp(int position) const { return std::clamp(position, 0, documentEnd()); }

// The sum is made in long long, so a huge count cannot overflow int before it is limited to the
// text.
int TextRange::Moved(int position, int count) const {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(position) + count, 0, documentEnd()));
}

void TextRange::MoveStart(Unit unit, int count) {
  if (count == 0) return;
  if (unit == Unit::TextEdit)
    start_ = count < 0 ? 0 : documentEnd();
  else
    start_ = Moved(start_, count);
  if (end_ < start_) end_ = start_;
}

void TextRange::MoveEnd(Unit unit, int count) {
  if (count == 0) return;
  if (unit == Unit::TextEdit)
    end_ = count < 0 ? 0 : documentEnd();
  else
    end_ = Moved(end_, count);
  if (start_ > end_) start_ = end_;
}

// The first word of the value names the end of this range that moves, the last word the end of the
// other range it moves to: StartToEnd puts this start at the other's end. The position is clamped
// because the other range may belong to a longer text.
void TextRange::SetEndPoint(EndPoint how, const TextRange& other) {
  const bool fromStart = how == EndPoint::StartToStart || how == EndPoint::EndToStart;
  const int position = Clamp(fromStart ? other.start_ : other.end_);
  if (how == EndPoint::StartToStart || how == EndPoint::StartToEnd) {
    start_ = position;
    if (end_ < start_) end_ = start_;
  } else {
    end_ = position;
    if (start_ > end_) start_ = end_;
  }
}

bool TextRange::FindText(const QString& text, const TextFindOptions& options) {
  const auto at = FindInText(View(snapshot_->text), View(text), static_cast<std::size_t>(start_),
                             static_cast<std::size_t>(end_), options, PageMatchRules());
  if (!at) return false;
  start_ = static_cast<int>(*at);
  // A match is taken to be as long as the text searched for. When nothing matches, the range stays
  // as it was.
  end_ = start_ + static_cast<int>(text.size());
  return true;
}

// A bookmark that does not fit this text is refused and leaves the range unchanged; one that ends
// exactly at documentEnd() is accepted.
bool TextRange::MoveToBookmark(const TextBookmark& bookmark) {
  if (bookmark.isEmpty() || bookmark.end < bookmark.start || bookmark.end > documentEnd()) return false;
  start_ = bookmark.start;
  end_ = bookmark.end;
  return true;
}

void TextRange::Select(QTextEdit* view) const {
  QTextDocument* document = snapshot_->document;
  if (!view || !document || view->document() != document) return;
  QTextCursor cursor(document);
  cursor.setPosition(start_);
  cursor.setPosition(end_, QTextCursor::KeepAnchor);
  view->setTextCursor(cursor);
}

void TextRange::ScrollIntoView(QTextEdit* view) const {
  QTextDocument* document = snapshot_->document;
  if (!view || !document || view->document() != document) return;
  QAbstractTextDocumentLayout* layout = document->documentLayout();
  // The scroll range follows the layout: let it reach the end of the page first.
  (void)layout->documentSize();
  const QTextBlock block = document->findBlock(start_);
  if (!block.isValid()) return;
  // The line's y counts from the top of its block: a block at 100 with the line at 36.5 scrolls to
  // 136. Without a valid line the block's top is used.
  qreal top = layout->blockBoundingRect(block).top();
  if (const QTextLayout* lines = block.layout()) {
    const QTextLine line = lines->lineForTextPosition(start_ - block.position());
    if (line.isValid()) top += line.y();
  }
  view->verticalScrollBar()->setValue(static_cast<int>(std::floor(top)));

  QTextCursor cursor(document);
  cursor.setPosition(start_);
  // The rectangle is in viewport coordinates, so it is read after the vertical scroll and its left
  // is added to the current value: scrolled by 100 with the left at -30, the bar goes to 70.
  const QRect at = view->cursorRect(cursor);
  if (at.left() < 0 || at.right() > view->viewport()->width()) {
    QScrollBar* across = view->horizontalScrollBar();
    across->setValue(across->value() + at.left());
  }
}

std::optional<TextRange> PageBodyRange(PageView* view) {
  if (!view || !view->HasDocument()) return std::nullopt;
  return TextRange::OverDocument(view->document());
}

const TextMatchRules& PageMatchRules() {
  static const TextMatchRules rules{&FoldPageChar, &IsPageWordChar};
  return rules;
}

// The range is taken by value, so the caller's own stays put. Each search starts one character
// after the previous match's start, not after its end, so overlapping matches can be found.
// FindText has shrunk the range to the match, hence the end is moved out to the end of the text
// again.
std::vector<TextBookmark> FindEach(TextRange range, const QString& text, const TextFindOptions& options) {
  std::vector<TextBookmark> found;
  while (range.FindText(text, options)) {
    found.push_back(range.GetBookmark());
    range.MoveStart(TextRange::Unit::Character, 1);
    range.MoveEnd(TextRange::Unit::TextEdit, 1);
  }
  return found;
}

void PaintBackground(QTextDocument* document, const std::vector<TextBookmark>& stretches, const QColor& colour) {
  if (!document || stretches.empty()) return;
  const int last = document->characterCount() - 1;
  QTextCharFormat format;
  format.setBackground(colour);
  QTextCursor cursor(document);
  // One edit block joins all the merges into a single change of the document. Merging sets only
  // the background and keeps the text's other formatting.
  cursor.beginEditBlock();
  for (const TextBookmark& stretch : stretches) {
    if (stretch.isEmpty() || stretch.end <= stretch.start || stretch.end > last) continue;
    cursor.setPosition(stretch.start);
    cursor.setPosition(stretch.end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
  }
  cursor.endEditBlock();
}

}  // namespace spravka
