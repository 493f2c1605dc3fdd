#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/book/book_dir.h"

namespace spravka {

// The bytes that separate words for the full-text search; every run of them
// in a page becomes one space. 0xA0 is the no-break space.
inline constexpr std::array<unsigned char, 14> SearchDelimiters = {0x20, 0x0D, 0x0A, 0x09, 0x2C, 0x2E, 0x2D,
                                                                   0xAB, 0xBB, 0x27, 0x22, 0x28, 0x29, 0xA0};

// Whether a byte is one of SearchDelimiters.
bool IsSearchDelimiter(unsigned char byte);

struct CountOptions {
  bool wholeWord = false;  // "Слово целиком"
  bool matchCase = false;  // "С учетом регистра"
};

// The query as the counting compares it: 1251 bytes, each run of delimiters
// one space and none at the ends ("Script-Fu" -> "script fu"), folded unless
// match case. A query that 1251 cannot hold, or one of delimiters only, is
// unmatchable and counts 0 everywhere.
class FormsQuery;

class PreparedQuery final {
 public:
  // What the page text must go through before the query is looked for.
  enum class Needs {
    Nothing,    // the query can match no text: empty or unmatchable
    Stripped,   // no delimiter in it: occurrences in the stripped text are
                // those in the collapsed text, word ends being any delimiter
    Collapsed,  // single spaces in it: the delimiters must be collapsed
  };

  static PreparedQuery Unmatchable() { return PreparedQuery(); }
  PreparedQuery(std::string_view query1251, const CountOptions& options);
  // A query of the word-forms mode (whole words, any case, ё as е); null
  // finds nothing.
  explicit PreparedQuery(std::shared_ptr<const FormsQuery> forms);

  bool matchable() const { return needs_ != Needs::Nothing; }
  Needs needs() const { return needs_; }
  std::string_view bytes() const { return bytes_; }
  const CountOptions& options() const { return options_; }
  const FormsQuery* forms() const { return forms_.get(); }

 private:
  PreparedQuery() = default;
  std::string bytes_;
  CountOptions options_;
  Needs needs_ = Needs::Nothing;
  std::shared_ptr<const FormsQuery> forms_;
};

// Each step works in place and returns the new length; text only moves
// towards the start.
//   CollapseDelimitersInPlace("(x),\r\ny") -> " x y"
std::size_t CutAtZeroByte(const char* text, std::size_t length);
std::size_t CollapseDelimitersInPlace(char* text, std::size_t length);
// Collapse and case folding in one pass; the same bytes as the two steps in turn.
std::size_t CollapseAndFoldInPlace(char* text, std::size_t length);

// The largest page the search reads; a larger one counts 0 (a huge sparse
// file would otherwise be read for minutes), as the page view shows none larger.
inline constexpr std::size_t kMaxSearchPageBytes = kPageLimitBytes;

// Occurrences of the query (already folded when foldText) in text, folding
// the text's bytes on the fly when foldText: every start position counts,
// overlapping ones too. Whole word: the bytes either side are delimiters or
// the ends of the text. Candidates are found by the query's first two bytes
// at once (16 positions a step with SSE2, a plain loop elsewhere).
std::int32_t CountMatches(std::string_view text, std::string_view query, bool wholeWord, bool foldText);

// The first occurrence of needle (byte for byte) in text at or after from, or
// npos; found by the same two-byte test as CountMatches.
std::size_t FindBytes(std::string_view text, std::string_view needle, std::size_t from);
// The same for a folded needle in text that is folded on the fly.
std::size_t FindFolded(std::string_view text, std::string_view foldedNeedle, std::size_t from);

// Occurrences of the query in text that is stripped, collapsed and, unless
// match case, folded. Whole word: the byte before is a space and the byte
// after is a space or the end; at the very start of the text only the byte
// after is tested.
std::int32_t CountOccurrences(std::string_view text, std::string_view query, bool wholeWord);
// The same count in text that is stripped (and folded) but not collapsed,
// for a query without delimiters: a word ends at any delimiter.
std::int32_t CountOccurrencesInStripped(std::string_view text, std::string_view query, bool wholeWord);

// The page's readable text: cut at the first zero byte; a tag ("<" up to
// the next ">") of a block element (p, br, td, div, title ...) becomes a
// space, any other is dropped; from a start tag script, style or title up to
// its end tag nothing is kept; character references between tags become
// their 1251 byte (a space for a character 1251 has not); an unclosed "<"
// and what follows stay text. Returns the length left.
//   StripPageText("<p>кот</p><p>кот&nbsp;и</p>") -> " кот  кот\xA0и "
std::size_t StripPageText(char* text, std::size_t length);
// The same strip written to out: text itself, or room for length bytes that
// does not overlap it (text may be spoiled).
std::size_t StripPageTextInto(char* text, std::size_t length, char* out);
// The count in stripped text; a query that needs the collapsed text spoils it
// (collapsed, folded), any other leaves it as it is.
std::int32_t CountInStrippedText(char* text, std::size_t length, const PreparedQuery& query);

// Whether the stripped text of a page's bytes may hold the query: false only
// when no count of them can be above 0, found by one look at the bytes as
// they are, without stripping them (most pages, for a word that few hold).
bool StrippedTextMayHold(std::string_view raw, const PreparedQuery& query);

// The count in a stripped text that is only read (a kept one), for a query
// that needs no collapse.
std::int32_t CountInKeptText(std::string_view stripped, const PreparedQuery& query);

// The whole pipeline over a page's bytes, in place (they are spoiled): the
// readable text, delimiters collapsed, case folded unless match case, count.
std::int32_t CountInText(char* text, std::size_t length, const PreparedQuery& query);

// One page's bytes; the storage is kept from page to page, so reading many
// pages allocates only when a page is larger than every one before.
// What tells whether a page file changed since it was read: its size, its
// modification time and its file number. size -1: no file (or not known).
struct PageStamp {
  std::int64_t size = -1;
  std::int64_t modifiedNs = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const PageStamp&, const PageStamp&) = default;
};

class PageBuffer final {
 public:
  char* data() { return data_.get(); }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_.get(), size_}; }
  void Assign(std::string_view bytes);
  void Resize(std::size_t size) { size_ = size; }  // never larger than what it holds
  // Reads a whole regular file of at most kMaxSearchPageBytes; false (and empty)
  // when the file is missing, not a regular file, larger, unreadable, or
  // memory runs out.
  bool ReadFile(const std::filesystem::path& path);
#if defined(__unix__) || defined(__APPLE__)
  // The same from an open descriptor, which it closes.
  bool ReadDescriptor(int fd);
#endif
  // The stamp of the file read last, as it was opened; unknown after a failed read.
  const PageStamp& stamp() const { return stamp_; }

 private:
  void Reserve(std::size_t capacity);
  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  PageStamp stamp_;
};

#if defined(__unix__) || defined(__APPLE__)
// The stamp of the file at path below the folder open as dirFd (symbolic
// links followed, as reading them does); unknown when there is none.
PageStamp StampAt(int dirFd, const char* path);
#endif

// Whether the count takes 64 or 32 bytes a step (the processor has AVX-512
// or AVX2); AllowWideScan(false) makes it take the portable steps, so that a
// test can hold one against the other.
bool WideScanInUse();
void AllowWideScan(bool allowed);

// CountInPage(path, query): 0 when the file is missing, a directory or
// cannot be read.
std::int32_t CountInPage(const std::filesystem::path& path, const PreparedQuery& query);

}  // namespace spravka
