#pragma once
// Where the full-text search's matches lie in a page as the reader sees it,
// so that the red marks are exactly what the search counted.

#include <string_view>
#include <vector>

#include "core/search/count_in_page.h"
#include "core/text/text_match.h"

namespace spravka {

// The stretches of a shown text (the page's visible text, UTF-16) that the
// search counts for the query: each character read as its 1251 byte (one
// that 1251 has not, a line, cell or frame break: a space), then the
// delimiters collapsed, the case folded and the query matched as in a page.
// Overlapping matches are all given, in order; their number is the page's
// count when the visible text is the page's readable text.
//   SearchMatchesIn(u"Script-Fu, script fu", PreparedQuery("script-fu", {true, false}))
//     -> {0, 9}, {11, 20}
std::vector<TextBookmark> SearchMatchesIn(std::u16string_view text, const PreparedQuery& query);

}  // namespace spravka
