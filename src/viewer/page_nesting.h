#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spravka {

// How deeply a page's elements may nest, and how long a list may run, before
// the page view shows it. The text layout takes time that grows with the
// square of the nesting of blocks and of the length of a list, and doubles
// with every level of tables inside tables, so a broken or hostile page could
// hold the window for minutes. Tags beyond these are renamed to elements
// the document does not know ("x-div"), so their text stays as it is, and a
// longer list goes on as a new list of the same kind.
struct NestingLimits {
  int tables = 8;       // tables inside tables
  int blocks = 100;     // div, lists, quotes and the like, tables included
  int inlines = 1000;   // font, span, b, i, a and the like
  int listItems = 500;  // items of one list
};

// The page with every tag beyond the limits renamed, together with its
// closing tag, and long lists cut; nothing when the page keeps within the
// limits (the usual case). Tags are read as the document's parser reads
// them, in 1251 or any other ASCII-based charset; comments are skipped.
// Elements that close themselves (p, li, td, tr) do not count as nesting.
//   "<div><div><div>x</div></div></div>", blocks 2 -> "<div><div><x-div>x</x-div></div></div>"
//   "<ol><li>a<li>b<li>c</ol>", listItems 2 -> "<ol><li>a<li>b</ol><ol start=3><li>c</ol>"
std::optional<std::string> LimitNesting(std::string_view html, const NestingLimits& limits = {});

}  // namespace spravka
