// The contents parser: any contents file gives one entry per line, and the
// tree it describes is a forest: every node hangs under an earlier node of
// smaller depth, lines without a node carry nothing.
#include "core/book/list_file.h"
#include "core/contents/contents_parser.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  const auto fileLines = SplitListLines(fuzz::AsText(data, size));
  const Contents contents = ParseContents(fileLines);
  const std::size_t n = fileLines.size();
  FUZZ_CHECK(contents.TopicTitles.size() == n);
  FUZZ_CHECK(contents.TopicFiles.size() == n);
  FUZZ_CHECK(contents.lines.size() == n);
  for (std::size_t i = 0; i < n; ++i) {
    const ContentsLine& line = contents.lines[i];
    if (!line.HasNode()) {
      FUZZ_CHECK(fileLines[i].find_first_not_of('\t') == std::string::npos);
      FUZZ_CHECK(contents.TopicTitles[i].empty() && contents.TopicFiles[i].empty());
      FUZZ_CHECK(line.depth == 0 && line.parent == -1);
      continue;
    }
    FUZZ_CHECK(line.depth == 1 + static_cast<int>(fileLines[i].find_first_not_of('\t')));
    FUZZ_CHECK((line.kind == ContentsLine::Kind::Page) == !contents.TopicFiles[i].empty());
    FUZZ_CHECK(contents.TopicTitles[i].size() + contents.TopicFiles[i].size() <= fileLines[i].size());
    if (line.parent >= 0) {
      FUZZ_CHECK(static_cast<std::size_t>(line.parent) < i);
      const ContentsLine& parent = contents.lines[static_cast<std::size_t>(line.parent)];
      FUZZ_CHECK(parent.HasNode());
      FUZZ_CHECK(parent.depth < line.depth);
    }
  }
  int previous = -1;
  for (const ContentsReport& report : contents.reports) {
    FUZZ_CHECK(report.line >= previous && static_cast<std::size_t>(report.line) < n);
    previous = report.line;
    (void)ContentsReportText(report);
  }
  return 0;
}
