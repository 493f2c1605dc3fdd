#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/book/book_lists.h"

namespace spravka {

// One line of the contents file "\Data\Shared\index.cfg", after parsing.
struct ContentsLine {
  enum class Kind : std::uint8_t { Folder, Page, Empty };
  Kind kind = Kind::Empty;
  int depth = 0;                       // 1 + leading tabs; 0 for an empty line
  int parent = -1;                     // topic index of the node it hangs under; -1 at the top level or without a node
  int firstChild = -1;                 // topic index of its first child node, -1 when it has none
  int nextSibling = -1;                // topic index of the next node under the same parent, -1 for the last
  bool bracketsWithoutMarker = false;  // holds "<" or ">" but no "<file=": a folder titled with the whole text
  bool HasNode() const { return kind != Kind::Empty; }
};

// A complaint about one line, shown to the reader while loading goes on.
struct ContentsReport {
  enum class Code : std::uint8_t { E1, E2, E3 };
  Code code = Code::E1;
  int line = 0;      // topic index (0-based line number)
  std::string text;  // E1: the line as read; E2, E3: the line without its leading tabs (1251)
};

// The topic lists and the tree shape of a contents file. Entry i of every
// list belongs to line i, the topic index.
struct Contents {
  StringList TopicTitles;  // 1251; "" for an empty line
  StringList TopicFiles;   // 1251, relative to "\Data\Information\"; "" for a folder or an empty line
  std::vector<ContentsLine> lines;
  int firstTopLevel = -1;               // topic index of the first top-level node, -1 when there is none
  std::vector<ContentsReport> reports;  // in the order they arise
};

// Parses the lines of a contents file. Each line is a title, optionally
// followed by "<file=NAME>", indented by tabs one level per tab; a line
// without "<file=" is a folder titled with its whole text:
//   {"A", "\tP<file=p.htm>", "", "B"} -> titles {"A", "P", "", "B"},
//   files {"", "p.htm", "", ""}, P hangs under A, line 2 has no node.
// A line deeper than the one before by more than one level (E1) hangs one
// level below it; a line of tabs only counts as an empty line. There is no
// limit on the number of lines or on the depth.
Contents ParseContents(const StringList& fileLines);
// The same over the bytes of the file, split into lines as list files are.
Contents ParseContentsText(std::string_view text);

// Reads "\Data\Shared\index.cfg"; false with the cannot-open message when it cannot be read.
bool LoadContentsFile(const BookDir& book, Contents& contents, std::string& error, ReadProblem* why = nullptr);

// The message of a report, as the reader sees it (1251):
// "Ошибка E1 в файле дерева для:" LF line.
std::string ContentsReportText(const ContentsReport& report);

const char* ContentsReportCodeName(ContentsReport::Code code);  // "E1", "E2", "E3"

}  // namespace spravka
