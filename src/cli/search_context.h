#pragma once

#include <ostream>
#include <string_view>

namespace spravka {
class BookDir;
class PreparedQuery;
}  // namespace spravka

namespace spravka::cli {

// `search --context`: the passages of a topic's page around its first hits,
// as the viewer's results list shows them, each on a line of its own after
// a TAB, in UTF-8; nothing for a page that cannot be read.
//   "\t…растёт. Потом лук цветёт.…"
void WriteSearchContext(std::ostream& out, const BookDir& book, std::string_view topicFile1251,
                        const PreparedQuery& query);

}  // namespace spravka::cli
