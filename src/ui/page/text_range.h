#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/search/count_in_page.h"
#include "core/text/text_match.h"

namespace spravka {

class FormsQuery;
class PageView;

// A stretch [start, end) of a page's visible text, as the find and the
// marking work with it. The text is the one the view read when the page
// completed, shared by every copy.
class TextRange final {
 public:
  enum class Unit {
    Character,  // one character of the text
    TextEdit,   // the whole text: moving by one reaches its start or end
  };
  enum class EndPoint { StartToStart, StartToEnd, EndToStart, EndToEnd };

  // The whole visible text of the page on screen.
  static TextRange OverPage(PageView* view);
  // A text of no view (the matching on its own): selecting and scrolling do nothing.
  static TextRange OverText(const QString& text);

  int start() const { return start_; }
  int end() const { return end_; }
  // The end of the page's text: the last position a stretch can reach.
  int documentEnd() const;
  QString text() const;

  // A copy over the same stretch; nothing once the view is gone.
  std::optional<TextRange> Duplicate() const;

  // Move one end by count units (negative: towards the start), within the
  // text; when the ends would cross, the other end follows.
  void MoveStart(Unit unit, int count);
  void MoveEnd(Unit unit, int count);
  // Sets this range's start (StartTo...) or end (EndTo...) to the other
  // range's start (...ToStart) or end (...ToEnd); the other end follows when
  // they would cross.
  void SetEndPoint(EndPoint how, const TextRange& other);

  // Narrows the range to the first (backward: last) occurrence of the text
  // inside it; false, and the range unchanged, when there is none.
  bool FindText(const QString& text, const TextFindOptions& options);
  // The same for the word-forms mode: any form of the query's words, whole words, any case.
  bool FindForms(const std::shared_ptr<const FormsQuery>& forms, bool backward);

  TextBookmark GetBookmark() const { return {start_, end_}; }
  // False, and the range unchanged, when the bookmark does not fit the text.
  bool MoveToBookmark(const TextBookmark& bookmark);

  // The view's selection becomes this stretch.
  void Select(PageView* view) const;
  // Scrolls the view so that the line of the stretch's start is the top line.
  void ScrollIntoView(PageView* view) const;

 private:
  struct Snapshot {
    QPointer<PageView> view;
    bool ofView = false;
    QString text;
  };
  explicit TextRange(std::shared_ptr<const Snapshot> snapshot);
  int Clamp(int position) const;
  int Moved(int position, int count) const;

  std::shared_ptr<const Snapshot> snapshot_;
  int start_ = 0;
  int end_ = 0;
};

// The range over the whole page on screen; nothing before the first page.
std::optional<TextRange> PageBodyRange(PageView* view);

// The comparison rules of pages: Unicode lower case of the Latin and Cyrillic
// letters (as the book's own folding does for 1251), and Unicode letters,
// digits and combining marks as word characters.
const TextMatchRules& PageMatchRules();

// Every occurrence of the text inside the range, overlapping ones included:
// each search starts one character after the start of the one before.
std::vector<TextBookmark> FindEach(TextRange range, const QString& text, const TextFindOptions& options);

// What the full-text search counted for the query in the range's text, by
// the search's own rules (delimiters, whole words, 1251 case folding): the
// red marks of a page opened from its list. A query 1251 cannot hold marks
// nothing.
std::vector<TextBookmark> SearchMarks(const TextRange& range, const QString& query, const CountOptions& options);
std::vector<TextBookmark> SearchMarks(const TextRange& range, const PreparedQuery& query);

}  // namespace spravka
