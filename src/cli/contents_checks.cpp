#include "app/codepage.h"
#include "app/data_paths.h"
#include "cli/book_checks.h"
#include "contents/contents_parser.h"

namespace spravka::cli {

void CheckContents(const BookDir& book, std::vector<std::string>& problems) {
  Contents contents;
  std::string error;
  if (!LoadContentsFile(book, contents, error)) {
    problems.push_back(error);
    return;
  }
  for (const ContentsReport& report : contents.reports) {
    problems.push_back(std::string("contents ") + ContentsReportCodeName(report.code) + " line " +
                       std::to_string(report.line) + ": " + Cp1251ToUtf8(report.text));
  }
  for (std::size_t i = 0; i < contents.TopicFiles.size(); ++i) {
    const std::string& file = contents.TopicFiles[i];
    if (file.empty()) continue;
    const std::string path = std::string(DataPaths::Information) + file;
    if (!book.Resolve(path)) {
      problems.push_back("contents line " + std::to_string(i) + ": the page does not exist: " + book.DisplayPath(path));
    }
  }
}

}  // namespace spravka::cli
