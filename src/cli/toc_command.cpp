#include <ostream>

#include "app/book_dir.h"
#include "app/codepage.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "contents/contents_parser.h"

namespace spravka::cli {
namespace {

const char* KindName(ContentsLine::Kind kind) {
  switch (kind) {
    case ContentsLine::Kind::Folder: return "folder";
    case ContentsLine::Kind::Page: return "page";
    case ContentsLine::Kind::Empty: return "empty";
  }
  return "";
}

}  // namespace

int RunToc(const CliContext& context, const std::vector<std::string>& argv) {
  std::string error;
  const auto args = ParseCliArgs(argv, {}, context.defaultBook, error);
  if (!args || !args->positional.empty()) {
    context.err << "spravka-cli toc: " << (args ? "unexpected argument " + args->positional.front() : error)
                << "\nusage: spravka-cli toc [--book DIR]\n";
    return kBadUsage;
  }
  const BookDir book(args->book);
  Contents contents;
  if (!LoadContentsFile(book, contents, error)) {
    context.err << error << '\n';
    return kBookUnusable;
  }
  // The reports come first, as the viewer shows them before the tree.
  for (const ContentsReport& report : contents.reports) {
    context.err << ContentsReportCodeName(report.code) << " line " << report.line << ": "
                << Cp1251ToUtf8(report.text) << '\n';
  }
  std::string line;
  for (std::size_t i = 0; i < contents.lines.size(); ++i) {
    line.clear();
    line += std::to_string(i);
    line += '\t';
    line += std::to_string(contents.lines[i].depth);
    line += '\t';
    line += KindName(contents.lines[i].kind);
    line += '\t';
    line += Cp1251ToUtf8(contents.TopicTitles[i]);
    line += '\t';
    line += Cp1251ToUtf8(contents.TopicFiles[i]);
    line += '\n';
    context.out << line;
  }
  return kOk;
}

}  // namespace spravka::cli
