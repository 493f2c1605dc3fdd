/*
 * Checks that the crossword pages named by a book's list can be read, and adds each faulty page to
 * problems once, with the first word that leads to it. The two lists are matched by line: line w
 * of the pages belongs to line w of the words.
 */
#include <set>
#include <string>

#include "cli/book_checks.h"
#include "core/book/book_lists.h"
#include "core/book/codepage.h"
#include "core/book/data_paths.h"
#include "core/crossword/cross_page.h"

namespace spravka::cli {

void CheckCrossPages(const BookDir& book, std::vector<std::string>& problems) {
  ListLines words;
  ListLines pages;
  std::string error;
  // An unreadable list is already reported by CheckLists.
  if (!LoadListFile(book, DataPaths::CrossWords, words, error)) return;
  if (!LoadListFile(book, DataPaths::CrossPages, pages, error)) return;
  std::set<std::string> reported;
  for (std::size_t w = 0; w < pages.size(); ++w) {
    if (pages[w].empty()) continue;
    const ReadProblem why = book.Probe(CrossPagePath(pages[w]), BookFileKind::Page);
    if (why == ReadProblem::None || why == ReadProblem::TooLarge) continue;
    // Tested after the probe, so the set holds only names already reported; later words with the
    // same page add nothing.
    if (!reported.emplace(pages[w]).second) continue;
    const std::string shown = book.DisplayPath(CrossPagePath(pages[w]));
    std::string problem =
        (why == ReadProblem::Missing ? "missing crossword page " + shown
                                     : "crossword page " + shown + " is " + ReadProblemText(why, BookFileKind::Page)) +
        " (word " + std::to_string(w);
    // The page list may be longer than the word list. With 3 words and 4 pages, the fault at w = 3
    // ends in "(word 3)" without a word.
    if (w < words.size()) problem += " " + Cp1251ToUtf8(words[w]);
    problems.push_back(problem + ")");
  }
}

}  // namespace spravka::cli
