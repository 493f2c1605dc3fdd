/*
 * Finds, moves and marks stretches of a page's text. Copies of a range share one immutable
 * snapshot of the text, while each keeps its own start_ and end_, counted in UTF-16 code units.
 * The find methods match against the snapshot and narrow the range to a hit; GetBookmark then
 * carries the two positions to the view for selecting or scrolling. The moving methods clamp to
 * the text and keep start_ from passing end_.
 */
#include "ui/page/text_range.h"

#include <algorithm>
#include <string_view>

#include "core/search/search_marks.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

// The result borrows the string's buffer, so text has to outlive it.
std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

char16_t FoldPageChar(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  // The Russian letters without the lookups.
  if (c >= 0x0430 && c <= 0x045F) return c;
  // U+0410 plus 0x20 gives U+0430. Capitals below U+0410 take the lookup further down, as their
  // lower case lies 0x50 away: U+0401 becomes U+0451.
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
  const QChar ch(c);
  const QChar::Script script = ch.script();
  // Letters of other scripts keep their case, so a Greek capital does not match its small letter.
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

TextRange TextRange::OverPage(PageView* view) {
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->view = view;
  snapshot->ofView = true;
  if (view) snapshot->text = view->PageText();
  TextRange range(std::move(snapshot));
  // The end is read from the range's own snapshot, because the local pointer was moved from on the
  // line before.
  range.end_ = range.documentEnd();
  return range;
}

TextRange TextRange::OverText(const QString& text) {
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->text = text;
  TextRange range(std::move(snapshot));
  range.end_ = range.documentEnd();
  return range;
}

int TextRange::documentEnd() const { return static_cast<int>(snapshot_->text.size()); }

QString TextRange::text() const { return snapshot_->text.mid(start_, end_ - start_); }

std::optional<TextRange> TextRange::Duplicate() const {
  // Only a range made over a view can expire. One from OverText has a null view too, but ofView
  // tells the two apart.
  if (snapshot_->ofView && !snapshot_->view) return std::nullopt;
  return *this;
}

int TextRange::Clamp(int position) const { return std::clamp(position, 0, documentEnd()); }

int TextRange::Moved(int position, int count) const {
  // The sum is taken in long long, so a count near the limit of int lands on an end of the text
  // and does not overflow.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(position) + count, 0, documentEnd()));
}

// For TextEdit only the sign of count matters. Crossing collapses the range: in a text of ten
// characters, [2, 5) moved by 4 characters becomes [6, 6).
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

void TextRange::SetEndPoint(EndPoint how, const TextRange& other) {
  const bool fromStart = how == EndPoint::StartToStart || how == EndPoint::EndToStart;
  // The other range may lie over a longer text, so its position is clamped to this one.
  const int position = Clamp(fromStart ? other.start_ : other.end_);
  if (how == EndPoint::StartToStart || how == EndPoint::StartToEnd) {
    start_ = position;
    if (end_ < start_) end_ = start_;
  } else {
    end_ = position;
    if (start_ > end_) start_ = end_;
  }
}

bool TextRange::FindForms(const std::shared_ptr<const FormsQuery>& forms, bool backward) {
  // Words are whole in the page's text, not in the stretch: the matches of
  // the whole text, the first (backward: the last) inside the stretch.
  const std::vector<TextBookmark> all = SearchMatchesIn(View(snapshot_->text), PreparedQuery(forms));
  const TextBookmark* hit = nullptr;
  // Backward, the loop runs through to the end and keeps the last match that fits, which relies on
  // the matches coming in text order.
  for (const TextBookmark& m : all) {
    if (m.start < start_ || m.end > end_) continue;
    hit = &m;
    if (!backward) break;
  }
  if (!hit) return false;
  start_ = hit->start;
  end_ = hit->end;
  return true;
}

bool TextRange::FindText(const QString& text, const TextFindOptions& options) {
  const auto at = FindInText(View(snapshot_->text), View(text), static_cast<std::size_t>(start_),
                             static_cast<std::size_t>(end_), options, PageMatchRules());
  if (!at) return false;
  start_ = static_cast<int>(*at);
  // Folding maps one code unit to one code unit, so a hit is as long as the text that was searched
  // for.
  end_ = start_ + static_cast<int>(text.size());
  return true;
}

bool TextRange::MoveToBookmark(const TextBookmark& bookmark) {
  if (bookmark.isEmpty() || bookmark.end < bookmark.start || bookmark.end > documentEnd()) return false;
  start_ = bookmark.start;
  end_ = bookmark.end;
  return true;
}

void TextRange::Select(PageView* view) const {
  // Positions mean something only in the text they were read from, so another view is ignored. A
  // range without a view holds null here and matches no view.
  if (!view || view != snapshot_->view) return;
  view->Select(GetBookmark());
}

void TextRange::ScrollIntoView(PageView* view) const {
  if (!view || view != snapshot_->view) return;
  view->ScrollTo(GetBookmark(), true);
}

std::optional<TextRange> PageBodyRange(PageView* view) {
  if (!view || !view->HasDocument()) return std::nullopt;
  return TextRange::OverPage(view);
}

const TextMatchRules& PageMatchRules() {
  static const TextMatchRules rules{&FoldPageChar, &IsPageWordChar};
  return rules;
}

std::vector<TextBookmark> FindEach(TextRange range, const QString& text, const TextFindOptions& options) {
  std::vector<TextBookmark> found;
  // FindText narrows the range to the hit, so the start steps on by one and the end is opened
  // again before the next search. Looking for "aa" in "aaa" finds [0, 2), then [1, 3). The range
  // is a copy; the caller's stays as it was.
  while (range.FindText(text, options)) {
    found.push_back(range.GetBookmark());
    range.MoveStart(TextRange::Unit::Character, 1);
    range.MoveEnd(TextRange::Unit::TextEdit, 1);
  }
  return found;
}

std::vector<TextBookmark> SearchMarks(const TextRange& range, const QString& query, const CountOptions& options) {
  const std::optional<std::string> bytes = ToCp1251(query);
  if (!bytes) return {};
  return SearchMarks(range, PreparedQuery(*bytes, options));
}

std::vector<TextBookmark> SearchMarks(const TextRange& range, const PreparedQuery& query) {
  const QString text = range.text();
  std::vector<TextBookmark> found = SearchMatchesIn(View(text), query);
  // The matches count from the start of the cut-out text. For a range starting at 40, a match at
  // [3, 8) becomes [43, 48) in the page.
  for (TextBookmark& b : found) {
    b.start += range.start();
    b.end += range.start();
  }
  return found;
}

}  // namespace spravka
