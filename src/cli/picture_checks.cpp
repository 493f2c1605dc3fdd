/*
 * Probes a book's skin and the pictures its pages show, and reports those that cannot be used. For
 * pictures it goes through the pages named in the contents, picks the src values out of their
 * <img> tags with a small scanner rather than an HTML parser, and resolves each against its page.
 * Faults that other checks report are passed over here.
 */
#include <set>
#include <string>
#include <string_view>

#include "cli/book_checks.h"
#include "core/book/data_paths.h"
#include "core/contents/contents_parser.h"
#include "core/page/book_link.h"

namespace spravka::cli {
namespace {

// Folds ASCII letters only and ignores the locale, so the bytes of Cyrillic text stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is folded, so `what` must be given in lower case. The loop's bound is a sum, not a
// difference, so a text shorter than `what` cannot wrap around.
std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from) {
  for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < what.size() && Lower(text[i + k]) == what[k]) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The src values of a page's <img> tags, as written.
std::vector<std::string> PictureSources(std::string_view html) {
  std::vector<std::string> sources;
  for (std::size_t at = FindNoCase(html, "<img", 0); at != std::string_view::npos;
       at = FindNoCase(html, "<img", at + 4)) {
    // A tag that is never closed runs to the end of the page.
    const std::size_t close = html.find('>', at);
    const std::string_view tag = html.substr(at, close == std::string_view::npos ? html.size() - at : close - at);
    // The search starts just past "<img", so there is always a character before the match to look
    // at.
    for (std::size_t s = FindNoCase(tag, "src", 4); s != std::string_view::npos; s = FindNoCase(tag, "src", s + 3)) {
      // Requires a space before the name, so that data-src does not count: <img data-src="a.gif"
      // src = 'b.gif'> gives b.gif.
      if (!IsSpace(tag[s - 1])) continue;
      std::size_t v = s + 3;
      while (v < tag.size() && IsSpace(tag[v])) ++v;
      // A "src" with no "=" after it is not the attribute; the search goes on in the same tag.
      if (v >= tag.size() || tag[v] != '=') continue;
      ++v;
      while (v < tag.size() && IsSpace(tag[v])) ++v;
      std::size_t end = v;
      if (v < tag.size() && (tag[v] == '"' || tag[v] == '\'')) {
        const char quote = tag[v++];
        end = tag.find(quote, v);
        // Without its closing quote the value takes the rest of the tag.
        if (end == std::string_view::npos) end = tag.size();
      } else {
        while (end < tag.size() && !IsSpace(tag[end])) ++end;
      }
      sources.emplace_back(tag.substr(v, end - v));
      // The first src that has a value decides; later ones in the tag are ignored.
      break;
    }
  }
  return sources;
}

}  // namespace

void CheckSkin(const BookDir& book, std::vector<std::string>& problems) {
  const ReadProblem why = book.Probe(DataPaths::Skin, BookFileKind::Skin);
  // No skin is no fault: the default look stays.
  if (why == ReadProblem::None || why == ReadProblem::Missing) return;
  problems.push_back("the skin " + book.DisplayPath(DataPaths::Skin) + " is " +
                     ReadProblemText(why, BookFileKind::Skin));
}

void CheckPictures(const BookDir& book, std::vector<std::string>& problems) {
  Contents contents;
  std::string error;
  // An unreadable contents file is reported by CheckContents.
  if (!LoadContentsFile(book, contents, error)) return;
  // Holds both the page names and the joined picture paths. Each page is read once, and a picture
  // shared by several pages is probed once and reported with the first of them.
  std::set<std::string> seen;
  for (const std::string& file : contents.TopicFiles) {
    if (file.empty() || !seen.insert(file).second) continue;
    const std::string page = std::string(DataPaths::Information) + file;
    const auto html = book.Read(page, BookFileKind::Page);
    if (!html) continue;  // reported with the contents
    for (const std::string& source : PictureSources(*html)) {
      // Missing pictures and those outside the book show a stand-in; the
      // web's are never fetched.
      if (source.empty() || source.find(':') != std::string::npos) continue;
      // A source is relative to its page, so the same text on pages in different folders can mean
      // different pictures; the joined path is what gets compared.
      const std::string path = JoinBookPath(page, source);
      if (!seen.insert(path).second) continue;
      const ReadProblem why = book.Probe(path, BookFileKind::Picture);
      if (why != ReadProblem::NotRegular && why != ReadProblem::Unreadable && why != ReadProblem::TooLarge) continue;
      problems.push_back("the picture " + book.DisplayPath(path) + " of the page " + book.DisplayPath(page) + " is " +
                         ReadProblemText(why, BookFileKind::Picture));
    }
  }
}

}  // namespace spravka::cli
