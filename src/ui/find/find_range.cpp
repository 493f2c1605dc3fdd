/*
 * Cuts a whole-page range down to the stretch still to search, by jumping onto the last occurrence
 * and then widening away from it.
 */
#include "ui/find/find_range.h"

namespace spravka {

void NarrowPastBookmark(TextRange& range, const TextBookmark& bookmark, bool upward) {
  (void)range.MoveToBookmark(bookmark);
  // The copy keeps the occurrence's edges while the range itself is being moved.
  NarrowPastOccurrence(range, range.Duplicate(), upward);
}

void NarrowPastOccurrence(TextRange& range, const std::optional<TextRange>& occurrence, bool upward) {
  using Unit = TextRange::Unit;
  if (upward) {
    range.MoveStart(Unit::TextEdit, -1);
    if (occurrence)
      range.SetEndPoint(TextRange::EndPoint::EndToStart, *occurrence);
    else
      range.MoveEnd(Unit::Character, -1);
  } else {
    range.MoveEnd(Unit::TextEdit, 1);
    if (occurrence)
      range.SetEndPoint(TextRange::EndPoint::StartToEnd, *occurrence);
    else
      range.MoveStart(Unit::Character, 1);
  }
}

}  // namespace spravka
