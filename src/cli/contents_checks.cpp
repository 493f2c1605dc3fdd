/*
 * Checks a book's contents file and the pages it names, adding a line of text to problems for each
 * finding. A file that cannot be loaded ends the check at once, as there is nothing further to
 * look at. Otherwise the parser's own reports come first, then the notes on stray brackets, then
 * the pages that cannot be read.
 */
#include "cli/book_checks.h"
#include "core/book/codepage.h"
#include "core/book/data_paths.h"
#include "core/contents/contents_parser.h"

namespace spravka::cli {

void CheckContents(const BookDir& book, std::vector<std::string>& problems) {
  Contents contents;
  std::string error;
  ReadProblem why = ReadProblem::None;
  if (!LoadContentsFile(book, contents, error, &why)) {
    problems.push_back(error + Why(why, BookFileKind::Contents));
    return;
  }
  for (const ContentsReport& report : contents.reports) {
    problems.push_back(std::string("contents ") + ContentsReportCodeName(report.code) + " line " +
                       std::to_string(report.line) + ": " + Cp1251ToUtf8(report.text));
  }
  // lines, TopicTitles and TopicFiles are matched by index, and the number printed is that index,
  // counted from 0.
  for (std::size_t i = 0; i < contents.lines.size(); ++i) {
    if (!contents.lines[i].bracketsWithoutMarker) continue;
    problems.push_back(
        std::string(kNote) + "contents line " + std::to_string(i) +
        " holds \"<\" or \">\" but no \"<file=\", so it is a folder titled: " + Cp1251ToUtf8(contents.TopicTitles[i]));
  }
  for (std::size_t i = 0; i < contents.TopicFiles.size(); ++i) {
    const std::string& file = contents.TopicFiles[i];
    // A topic without a page has nothing to probe.
    if (file.empty()) continue;
    const std::string path = std::string(DataPaths::Information) + file;
    // A page over the limit is no fault: the viewer shows that it is too large.
    const ReadProblem why = book.Probe(path, BookFileKind::Page);
    if (why == ReadProblem::None || why == ReadProblem::TooLarge) continue;
    problems.push_back("contents line " + std::to_string(i) + ": the page " +
                       (why == ReadProblem::Missing ? std::string("does not exist")
                                                    : "is " + ReadProblemText(why, BookFileKind::Page)) +
                       ": " + book.DisplayPath(path));
  }
}

}  // namespace spravka::cli
