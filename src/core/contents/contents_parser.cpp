#include "core/contents/contents_parser.h"

#include <algorithm>

#include "core/book/byte_search.h"
#include "core/book/codepage.h"
#include "core/book/data_paths.h"

namespace spravka {
namespace {

constexpr std::string_view kFileMarker = "<file=";

// 1-based position of needle in text, 0 when absent.
std::size_t Position(std::string_view text, std::string_view needle) {
  const std::size_t at = text.find(needle);
  return at == std::string_view::npos ? 0 : at + 1;
}

// Characters first..last (1-based, inclusive); empty where the range is empty or outside the text.
std::string Range(std::string_view text, std::size_t first, std::size_t last) {
  if (first < 1 || last < first || first > text.size()) return {};
  if (last > text.size()) last = text.size();
  return std::string(text.substr(first - 1, last - first + 1));
}

// The level bookkeeping of the tree: the last node made at each depth. Entries
// of earlier branches stay, so a later line may join an earlier branch.
class LevelNodes final {
 public:
  // -1 stands for a depth that has had no node yet.
  int At(int depth) const { return depth < static_cast<int>(nodes_.size()) ? nodes_[depth] : -1; }
  void Set(int depth, int node) {
    if (depth >= static_cast<int>(nodes_.size())) nodes_.resize(static_cast<std::size_t>(depth) + 1, -1);
    nodes_[depth] = node;
  }

 private:
  std::vector<int> nodes_;
};

// The lines of a list file as views, by the rules of SplitListLines.
std::vector<std::string_view> SplitLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(CountByte(text, '\n') + 1);
  std::size_t start = 0;
  const std::size_t n = text.size();
  while (start < n) {
    const std::size_t end = std::min(n, FindEitherByte(text, start, '\r', '\n'));
    lines.push_back(text.substr(start, end - start));
    start = end + (end + 1 < n && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

// The 1-based places of the first "<", of the first "<file=" and of the first
// ">" in a line, 0 for one that is absent; the marker is looked for from the "<".
struct LineMarks {
  std::size_t lt = 0;
  std::size_t fp = 0;
  std::size_t gt = 0;
};
LineMarks MarksOf(std::string_view rest) {
  LineMarks marks;
  marks.lt = Position(rest, "<");
  if (marks.lt != 0) {
    // No marker can begin before the first "<".
    const std::size_t at = rest.find(kFileMarker, marks.lt - 1);
    marks.fp = at == std::string_view::npos ? 0 : at + 1;
  }
  marks.gt = Position(rest, ">");
  return marks;
}

template <typename Lines>
Contents ParseLines(const Lines& fileLines) {
  Contents contents;
  const std::size_t n = fileLines.size();
  contents.TopicTitles.resize(n);
  contents.TopicFiles.resize(n);
  contents.lines.resize(n);

  LevelNodes levels;
  int q = 0;
  // The last child made under each node, and at the top level, to link siblings in file order.
  std::vector<int> lastChild(n, -1);
  int lastTopLevel = -1;
  auto link = [&](int node) {
    const int parent = contents.lines[static_cast<std::size_t>(node)].parent;
    int& last = parent < 0 ? lastTopLevel : lastChild[static_cast<std::size_t>(parent)];
    if (last >= 0)
      contents.lines[static_cast<std::size_t>(last)].nextSibling = node;
    else if (parent < 0)
      contents.firstTopLevel = node;
    else
      contents.lines[static_cast<std::size_t>(parent)].firstChild = node;
    last = node;
  };
  auto parentOf = [&](int node) { return node < 0 ? -1 : contents.lines[static_cast<std::size_t>(node)].parent; };

  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view line = fileLines[i];
    const std::size_t tabs = line.find_first_not_of('\t');
    if (tabs == std::string_view::npos) continue;  // empty, or tabs only: takes an index, makes no node
    const int topic = static_cast<int>(i);
    const int d = 1 + static_cast<int>(tabs);
    if (d > q + 1) contents.reports.push_back({ContentsReport::Code::E1, topic, std::string(line)});

    const std::string_view rest = line.substr(tabs);
    const auto [lt, fp, gt] = MarksOf(rest);
    if (lt != fp) contents.reports.push_back({ContentsReport::Code::E2, topic, std::string(rest)});

    std::string title;
    std::string file;
    if ((lt != 0 || fp != 0 || gt != 0) && fp + kFileMarker.size() >= gt) {
      contents.reports.push_back({ContentsReport::Code::E3, topic, std::string(rest)});
    }
    if (fp == 0) {
      // No marker, no page: "Стрелка -> вправо" is a folder of that title, not a page "ка -".
      title = rest;
      contents.lines[i].bracketsWithoutMarker = lt != 0 || gt != 0;
    } else {
      if (fp > 1) title = Range(rest, 1, fp - 1);
      if (gt > 1) file = Range(rest, fp + kFileMarker.size(), gt - 1);
    }

    ContentsLine& entry = contents.lines[i];
    entry.kind = file.empty() ? ContentsLine::Kind::Folder : ContentsLine::Kind::Page;
    entry.depth = d;
    if (d == q) {
      entry.parent = parentOf(levels.At(q));
      levels.Set(q, topic);
    } else if (d > q) {
      entry.parent = levels.At(q);
      levels.Set(d, topic);
      q = d;
    } else {
      entry.parent = parentOf(levels.At(d));
      levels.Set(d, topic);
      q = d;
    }
    link(topic);
    contents.TopicTitles[i] = std::move(title);
    contents.TopicFiles[i] = std::move(file);
  }
  return contents;
}

}  // namespace

Contents ParseContents(const StringList& fileLines) { return ParseLines(fileLines); }

// The views need `text` only during the call, since titles, files and reports are copied out.
Contents ParseContentsText(std::string_view text) { return ParseLines(SplitLineViews(text)); }

bool LoadContentsFile(const BookDir& book, Contents& contents, std::string& error, ReadProblem* why) {
  const auto text = book.Read(DataPaths::Contents, BookFileKind::Contents, why);
  if (!text) {
    // Drops any tree loaded before, so a failed load never leaves an old one in place.
    contents = {};
    error = CannotOpenFileMessage(book, DataPaths::Contents);
    return false;
  }
  contents = ParseContentsText(*text);
  return true;
}

const char* ContentsReportCodeName(ContentsReport::Code code) {
  switch (code) {
    case ContentsReport::Code::E1:
      return "E1";
    case ContentsReport::Code::E2:
      return "E2";
    case ContentsReport::Code::E3:
      return "E3";
  }
  return "";
}

std::string ContentsReportText(const ContentsReport& report) {
  const std::string prefix = std::string("Ошибка ") + ContentsReportCodeName(report.code) + " в файле дерева для:";
  // The prefix is converted to 1251 to match the report's text, which holds the book's own bytes.
  return Utf8ToCp1251(prefix).value_or(std::string()) + '\n' + report.text;
}

}  // namespace spravka
