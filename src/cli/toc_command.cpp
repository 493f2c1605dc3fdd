/*
 * Prints a book's contents as tab-separated rows of index, depth, kind, title and file name.
 * RunToc checks the arguments and the book folder before it loads anything, and a failed check or
 * load returns before a row is written. Reports go through the messages object, the rows to the
 * context's stream.
 */
#include <ostream>

#include "cli/cli_query.h"
#include "core/book/book_dir.h"
#include "core/book/codepage.h"
#include "core/contents/contents_parser.h"

namespace spravka::cli {
namespace {

const char* KindName(ContentsLine::Kind kind) {
  switch (kind) {
    case ContentsLine::Kind::Folder:
      return "folder";
    case ContentsLine::Kind::Page:
      return "page";
    case ContentsLine::Kind::Empty:
      return "empty";
  }
  return "";
}

}  // namespace

int RunToc(const CliContext& context, const CliArgs& args) {
  const CommandMessages messages(context, "toc");
  if (!args.positional.empty()) return messages.BadUsage("unexpected argument " + args.positional.front());
  if (!BookFolderUsable(messages, args.book)) return kBookUnusable;
  const BookDir book(args.book);
  Contents contents;
  std::string error;
  if (!LoadContentsFile(book, contents, error)) return messages.BookUnusable(error);
  // The reports come first, as the viewer shows them before the tree.
  for (const ContentsReport& report : contents.reports) {
    messages.Report(std::string(ContentsReportCodeName(report.code)) + " line " + std::to_string(report.line) + ": " +
                    Cp1251ToUtf8(report.text));
  }
  std::string line;
  // The row number is also the index into TopicTitles and TopicFiles, which must therefore run in
  // step with lines. Lines of kind "empty" are printed too, so the numbers have no gaps.
  for (std::size_t i = 0; i < contents.lines.size(); ++i) {
    line.clear();
    line += std::to_string(i);
    line += '\t';
    line += std::to_string(contents.lines[i].depth);
    line += '\t';
    line += KindName(contents.lines[i].kind);
    line += '\t';
    AppendCp1251Field(line, contents.TopicTitles[i]);
    line += '\t';
    AppendCp1251Field(line, contents.TopicFiles[i]);
    line += '\n';
    context.out << line;
  }
  return kOk;
}

}  // namespace spravka::cli
