/*
 * Examines a book's configuration, list files and dictionary articles, and describes what is wrong
 * in lines appended to the caller's vector. The checks share no state but that vector, and each
 * reads its files from the book itself, so none relies on another having run. The list and article
 * checks carry on after a fault, so one run can report several.
 */
#include "cli/book_checks.h"

#include <utility>

#include "core/book/book_config.h"
#include "core/book/book_lists.h"
#include "core/book/codepage.h"
#include "core/book/data_paths.h"
#include "core/dictionary/dictionary_article.h"

namespace spravka::cli {
namespace {

// Only the line counts are compared: 12 lines against 10 give one report, while lists of equal
// length pass whatever their lines say.
void CheckParallel(const ListLines& a, std::string_view aPath, const ListLines& b, std::string_view bPath,
                   std::vector<std::string>& problems) {
  if (a.size() == b.size()) return;
  problems.push_back("lists of different lengths: " + std::string(aPath) + " has " + std::to_string(a.size()) +
                     " lines, " + std::string(bPath) + " has " + std::to_string(b.size()));
}

}  // namespace

std::string Why(ReadProblem problem, BookFileKind kind) {
  if (problem == ReadProblem::None || problem == ReadProblem::Missing) return {};
  return " (" + ReadProblemText(problem, kind) + ")";
}

// Adds at most one line: when both the title and the id are empty, only the title is reported.
void CheckConfig(const BookDir& book, std::vector<std::string>& problems) {
  const BookConfig config = ReadBookConfig(book);
  // Resolve may find no file; the message then names the path by DisplayPath instead.
  const auto found = book.Resolve(DataPaths::Config);
  const std::string file = "the configuration file " + (found ? found->string() : book.DisplayPath(DataPaths::Config));
  if (config.problem != ReadProblem::None) {
    problems.push_back(file + " is " + ReadProblemText(config.problem, BookFileKind::Config));
  } else if (config.bookTitle.empty()) {
    problems.push_back(file + ": [Information] value is empty");
  } else if (config.productId.empty()) {
    problems.push_back(file + ": [Information] id is empty");
  }
}

void CheckLists(const BookDir& book, std::vector<std::string>& problems) {
  ListLines lists[5];
  const std::string_view paths[5] = {DataPaths::DicWords, DataPaths::DicFiles, DataPaths::CrossWords,
                                     DataPaths::CrossTexts, DataPaths::CrossPages};
  bool readable[5];
  for (int i = 0; i < 5; ++i) {
    std::string error;
    ReadProblem why = ReadProblem::None;
    // The result is kept for the comparisons below: a list that failed to load has no meaningful
    // length, and comparing it would add a second, misleading report.
    readable[i] = LoadListFile(book, paths[i], lists[i], error, &why);
    if (!readable[i]) problems.push_back(error + Why(why, BookFileKind::List));
  }
  if (readable[0] && readable[1]) CheckParallel(lists[0], paths[0], lists[1], paths[1], problems);
  // The cross-reference words are compared with the texts and with the pages separately, so a
  // fault in one pair does not hide one in the other.
  if (readable[2] && readable[3]) CheckParallel(lists[2], paths[2], lists[3], paths[3], problems);
  if (readable[2] && readable[4]) CheckParallel(lists[2], paths[2], lists[4], paths[4], problems);
}

void CheckDicArticles(const BookDir& book, std::vector<std::string>& problems) {
  DicLists lists;
  std::string error;
  // Unreadable lists are reported by CheckLists.
  if (!LoadDicLists(book, lists, error)) return;
  for (std::size_t i = 0; i < lists.DicWords.size(); ++i) {
    const std::string headword = "headword " + std::to_string(i) + " (" + Cp1251ToUtf8(lists.DicWords[i]) + ")";
    // Guards against a file list shorter than the headword list: with 5 headwords and 3 file
    // names, headwords 3 and 4 are reported here and no article is read for them.
    if (i >= lists.DicFiles.size()) {
      problems.push_back(headword + " has no article file name in " + std::string(DataPaths::DicFiles));
      continue;
    }
    std::string text;
    // Set afresh for each headword, so that the reason for one failure cannot end up in the
    // message of the next.
    ReadProblem why = ReadProblem::None;
    if (!ReadDicArticle(book, lists, i, text, error, &why)) {
      std::string problem = headword + ": ";
      problem += error;
      problem += Why(why, BookFileKind::Article);
      problems.push_back(std::move(problem));
    }
  }
}

}  // namespace spravka::cli
