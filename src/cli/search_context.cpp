/*
 * Writes a topic's passages by resolving its page to a path and printing each snippet found there
 * as a line of its own after a TAB.
 */
#include "cli/search_context.h"

#include <string>

#include "cli/cli_text.h"
#include "core/book/book_dir.h"
#include "core/book/data_paths.h"
#include "core/search/snippet.h"

namespace spravka::cli {

void WriteSearchContext(std::ostream& out, const BookDir& book, std::string_view topicFile1251,
                        const PreparedQuery& query) {
  // A topic without a page would otherwise resolve to the name of the pages' folder alone.
  if (topicFile1251.empty()) return;
  const auto page = book.Resolve(std::string(DataPaths::Information) + std::string(topicFile1251));
  if (!page) return;
  std::string line;
  for (const Snippet& snippet : PageFileSnippets(*page, query)) {
    line = '\t';
    AppendCp1251Field(line, snippet.Joined());
    line += '\n';
    out << line;
  }
}

}  // namespace spravka::cli
