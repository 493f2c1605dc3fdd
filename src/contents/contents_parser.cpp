#include "contents/contents_parser.h"

#include "app/codepage.h"
#include "app/data_paths.h"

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
  // -1 stands for no node: a depth not set so far, or depth 0, which no line has.
  int At(int depth) const { return depth < static_cast<int>(nodes_.size()) ? nodes_[depth] : -1; }
  void Set(int depth, int node) {
    if (depth >= static_cast<int>(nodes_.size())) nodes_.resize(static_cast<std::size_t>(depth) + 1, -1);
    nodes_[depth] = node;
  }

 private:
  std::vector<int> nodes_;
};

}  // namespace

Contents ParseContents(const StringList& fileLines) {
  Contents contents;
  const std::size_t n = fileLines.size();
  contents.TopicTitles.resize(n);
  contents.TopicFiles.resize(n);
  contents.lines.resize(n);

  LevelNodes levels;
  int q = 0;
  auto parentOf = [&](int node) { return node < 0 ? -1 : contents.lines[static_cast<std::size_t>(node)].parent; };

  for (std::size_t i = 0; i < n; ++i) {
    const std::string& line = fileLines[i];
    const std::size_t tabs = line.find_first_not_of('\t');
    if (tabs == std::string::npos) continue;  // empty, or tabs only: takes an index, makes no node
    const int topic = static_cast<int>(i);
    const int d = 1 + static_cast<int>(tabs);
    // Depth may grow by one at a time. A jump from 1 to 3 is reported, and the line still goes
    // under the last node.
    if (d > q + 1) contents.reports.push_back({ContentsReport::Code::E1, topic, line});

    const std::string_view rest = std::string_view(line).substr(tabs);
    const std::size_t lt = Position(rest, "<");
    const std::size_t fp = Position(rest, kFileMarker);
    const std::size_t gt = Position(rest, ">");
    if (lt != fp) contents.reports.push_back({ContentsReport::Code::E2, topic, std::string(rest)});

    std::string title;
    std::string file;
    if (lt == 0 && fp == 0 && gt == 0) {
      title = rest;
    } else {
      if (fp + kFileMarker.size() >= gt) contents.reports.push_back({ContentsReport::Code::E3, topic, std::string(rest)});
      if (fp > 1) title = Range(rest, 1, fp - 1);
      if (gt > 1) file = Range(rest, fp + kFileMarker.size(), gt - 1);
    }

    ContentsLine& entry = contents.lines[i];
    entry.kind = file.empty() ? ContentsLine::Kind::Folder : ContentsLine::Kind::Page;
    entry.depth = d;
    // q is the depth of the previous node. A deeper line becomes its child, an equal or shallower
    // one a sibling of the last node at its own depth. Depths 1, 2, 3, 2 give parents -1, 0, 1, 0.
    // A parent's index is below its child's, so the tree can be built in one forward pass.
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
    contents.TopicTitles[i] = std::move(title);
    contents.TopicFiles[i] = std::move(file);
  }
  return contents;
}

bool LoadContentsFile(const BookDir& book, Contents& contents, std::string& error) {
  StringList lines;
  if (!LoadListFile(book, DataPaths::Contents, lines, error)) {
    contents = {};
    return false;
  }
  contents = ParseContents(lines);
  return true;
}

const char* ContentsReportCodeName(ContentsReport::Code code) {
  switch (code) {
    case ContentsReport::Code::E1: return "E1";
    case ContentsReport::Code::E2: return "E2";
    case ContentsReport::Code::E3: return "E3";
  }
  return "";
}

// The result is CP1251 like report.text, so the UTF-8 prefix is converted before the two are
// joined.
std::string ContentsReportText(const ContentsReport& report) {
  const std::string prefix = std::string("Ошибка ") + ContentsReportCodeName(report.code) + " в файле дерева для:";
  return Utf8ToCp1251(prefix).value_or(std::string()) + '\n' + report.text;
}

}  // namespace spravka
