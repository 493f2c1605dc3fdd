#pragma once

#include <optional>

#include "ui/page/text_range.h"

namespace spravka {

// Narrows a range over the whole page to the part that follows (upward: the
// part that precedes) the occurrence found last, so that the next find
// continues from there. A bookmark that no longer fits leaves the range as
// the failed move left it.
void NarrowPastBookmark(TextRange& range, const TextBookmark& bookmark, bool upward);

// The step after the move to the bookmark: with a copy of the occurrence the
// range ends where it begins (upward) or begins where it ends; without one,
// a one-character move stands in.
void NarrowPastOccurrence(TextRange& range, const std::optional<TextRange>& occurrence, bool upward);

}  // namespace spravka
