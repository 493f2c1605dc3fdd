/*
 * Counts how often a query occurs in the text of a page in code page 1251. The query is classified
 * once, and its class decides how far a page must be processed: not at all, stripped of markup, or
 * also collapsed so that each run of delimiters is one space. The steps rewrite the caller's
 * buffer in place, never lengthening it, and the length one returns must be passed to the next.
 * Their order is cut at the zero byte, strip, fold or collapse, count. When case is ignored, query
 * and text are both folded first, so matching compares plain bytes.
 */
#include "search/count_in_page.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/codepage.h"

namespace spravka {
namespace {

// Collapse tables: 0 marks a delimiter, any other entry is the byte to keep.
// No letter folds to 0 or to a delimiter, and byte 0 never reaches here (the
// text was cut at it), so 0 is free as the mark.
struct CollapseTables {
  std::array<unsigned char, 256> plain{};
  std::array<unsigned char, 256> folded{};
  CollapseTables() {
    const unsigned char* fold = FoldCaseTable1251();
    for (int b = 0; b < 256; ++b) {
      plain[b] = static_cast<unsigned char>(b);
      folded[b] = fold[b];
    }
    // Runs after the fill, so a delimiter ends as 0 in both tables whatever the fold table holds
    // for it.
    for (const unsigned char d : SearchDelimiters) plain[d] = folded[d] = 0;
  }
};

const CollapseTables& Tables() {
  static const CollapseTables tables;
  return tables;
}

// The write position never passes the read position, so one buffer serves for both. A run at
// either end of the text also leaves one space. Four bytes, a, two delimiters and b, become the
// three of "a b".
std::size_t CollapseWith(const unsigned char* table, char* text, std::size_t length) {
  auto* s = reinterpret_cast<unsigned char*>(text);
  std::size_t w = 0;
  bool inRun = false;
  for (std::size_t r = 0; r < length; ++r) {
    const unsigned char t = table[s[r]];
    if (t != 0) {
      s[w++] = t;
      inRun = false;
    } else if (!inRun) {
      s[w++] = ' ';
      inRun = true;
    }
  }
  return w;
}

bool IsDelimiter(unsigned char byte) { return Tables().plain[byte] == 0; }

// First occurrence of query (n >= 1) in text at or after from.
std::size_t Find(std::string_view text, std::string_view query, std::size_t from) {
  const std::size_t n = query.size();
  if (text.size() < n) return std::string_view::npos;
  const char first = query[0];
  const char* base = text.data();
  // The last position where the whole query still fits: 5 bytes of text and a query of 2 give 3.
  // Stopping there keeps the look at the candidate's last byte inside the text, and the size test
  // above keeps the subtraction from wrapping.
  const std::size_t lastStart = text.size() - n;
  while (from <= lastStart) {
    const void* hit = std::memchr(base + from, first, lastStart - from + 1);
    if (!hit) return std::string_view::npos;
    const auto p = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    // The last byte first: most candidates fail there without a call.
    if (base[p + n - 1] == query[n - 1] && std::memcmp(base + p + 1, query.data() + 1, n - 1) == 0) return p;
    from = p + 1;
  }
  return std::string_view::npos;
}

// Counts are summed in 64 bits and stop at the 32-bit maximum instead of wrapping.
std::int32_t Clamp(std::int64_t count) { return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count); }

}  // namespace

// Collapsed text holds delimiters only as single spaces, so a query with any other delimiter, or
// two spaces in a row, can match nothing. "a b" ends as Collapsed; with two spaces between the
// letters, the second one sets Nothing and ends the loop.
PreparedQuery::PreparedQuery(std::string_view query1251, const CountOptions& options)
    : bytes_(query1251), options_(options) {
  if (!options.matchCase) FoldCaseInPlace(bytes_);
  needs_ = bytes_.empty() ? Needs::Nothing : Needs::Stripped;
  for (std::size_t i = 0; i < bytes_.size() && needs_ != Needs::Nothing; ++i) {
    const auto b = static_cast<unsigned char>(bytes_[i]);
    if (!IsDelimiter(b)) continue;
    const bool singleSpace = b == ' ' && (i == 0 || bytes_[i - 1] != ' ');
    needs_ = singleSpace ? Needs::Collapsed : Needs::Nothing;
  }
}

std::size_t CutAtZeroByte(const char* text, std::size_t length) {
  if (length == 0) return 0;  // text may then be null, which memchr must not see
  const void* zero = std::memchr(text, 0, length);
  return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : length;
}

// Removes each stretch from a '<' to the next '>' and puts nothing in its place: "a<b>c" becomes
// "ac", length 2. A '<' with no '>' after it stays, with all the text that follows.
std::size_t StripMarkupInPlace(char* text, std::size_t length) {
  std::size_t r = 0;
  std::size_t w = 0;
  while (r < length) {
    const auto* lt = static_cast<const char*>(std::memchr(text + r, '<', length - r));
    if (!lt) break;
    const std::size_t ltPos = static_cast<std::size_t>(lt - text);
    const auto* gt = static_cast<const char*>(std::memchr(lt + 1, '>', length - ltPos - 1));
    if (!gt) break;
    const std::size_t keep = ltPos - r;
    // Until a tag has been dropped both positions are equal and nothing needs to move; after that
    // the ranges can overlap, hence memmove.
    if (w != r) std::memmove(text + w, text + r, keep);
    w += keep;
    r = static_cast<std::size_t>(gt - text) + 1;
  }
  const std::size_t rest = length - r;
  if (w != r) std::memmove(text + w, text + r, rest);
  return w + rest;
}

std::size_t CollapseDelimitersInPlace(char* text, std::size_t length) {
  return CollapseWith(Tables().plain.data(), text, length);
}

std::size_t CollapseAndFoldInPlace(char* text, std::size_t length) {
  return CollapseWith(Tables().folded.data(), text, length);
}

void FoldInPlace(char* text, std::size_t length) {
  const unsigned char* fold = FoldCaseTable1251();
  auto* s = reinterpret_cast<unsigned char*>(text);
  std::size_t i = 0;
#if defined(__SSE2__)
  // Latin and the regular Cyrillic capitals in the vector; a block with a
  // byte of 0x80-0xBF (Ё and the other irregular capitals) takes the table.
  const __m128i caseBit = _mm_set1_epi8(0x20);
  for (; i + 16 <= length; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // As signed bytes: 0x80-0xBF are -128..-65, 0xC0-0xDF are -64..-33.
    if (_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))) != 0) {
      for (std::size_t k = i; k < i + 16; ++k) s[k] = fold[s[k]];
      continue;
    }
    const __m128i latin = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x40)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x5B)));
    // No lower bound is needed: blocks with bytes below -64 went to the table above, so less than
    // -32 means 0xC0 to 0xDF here. Adding 0x20 turns 0xC0 into 0xE0.
    const __m128i cyrillic = _mm_cmplt_epi8(v, _mm_set1_epi8(-32));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i),
                     _mm_add_epi8(v, _mm_and_si128(_mm_or_si128(latin, cyrillic), caseBit)));
  }
#endif
  // Takes the last bytes, fewer than 16, or the whole text when the vector loop is not built.
  for (; i < length; ++i) s[i] = fold[s[i]];
}

// With wholeWord the text must already be collapsed, as only a space or an end of the text counts
// as a word's edge.
std::int32_t CountOccurrences(std::string_view text, std::string_view query, bool wholeWord) {
  const std::size_t n = query.size();
  if (n == 0) return 0;
  std::int64_t count = 0;
  if (!wholeWord) {
    // Moving on by one byte counts overlapping matches too: "aa" is found twice in "aaa".
    for (std::size_t p = Find(text, query, 0); p != std::string_view::npos; p = Find(text, query, p + 1)) ++count;
    return Clamp(count);
  }
  auto endsWord = [&](std::size_t p) { return p + n == text.size() || text[p + n] == ' '; };
  // Position 0 has no byte before it, so it is tested apart; the loop starts at 1, where text[p -
  // 1] exists.
  if (text.substr(0, n) == query && endsWord(0)) count = 1;
  for (std::size_t p = Find(text, query, 1); p != std::string_view::npos; p = Find(text, query, p + 1)) {
    if (text[p - 1] == ' ' && endsWord(p)) ++count;
  }
  return Clamp(count);
}

// Here the delimiters are still as the page had them, so word edges are looked up in the table.
// Folded text works as well, since folding makes no letter a delimiter.
std::int32_t CountOccurrencesInStripped(std::string_view text, std::string_view query, bool wholeWord) {
  const std::size_t n = query.size();
  if (n == 0) return 0;
  std::int64_t count = 0;
  for (std::size_t p = Find(text, query, 0); p != std::string_view::npos; p = Find(text, query, p + 1)) {
    if (wholeWord) {
      const bool starts = p == 0 || IsDelimiter(static_cast<unsigned char>(text[p - 1]));
      const bool ends = p + n == text.size() || IsDelimiter(static_cast<unsigned char>(text[p + n]));
      if (!starts || !ends) continue;
    }
    ++count;
  }
  return Clamp(count);
}

std::size_t StripPageText(char* text, std::size_t length) {
  return StripMarkupInPlace(text, CutAtZeroByte(text, length));
}

// Expects the output of StripPageText and may overwrite it, so a caller that needs the stripped
// text again must copy it first.
std::int32_t CountInStrippedText(char* text, std::size_t length, const PreparedQuery& query) {
  const bool fold = !query.options().matchCase;
  const bool wholeWord = query.options().wholeWord;
  switch (query.needs()) {
    case PreparedQuery::Needs::Nothing:
      return 0;
    case PreparedQuery::Needs::Stripped:
      if (fold) FoldInPlace(text, length);
      return CountOccurrencesInStripped(std::string_view(text, length), query.bytes(), wholeWord);
    case PreparedQuery::Needs::Collapsed:
      length = fold ? CollapseAndFoldInPlace(text, length) : CollapseDelimitersInPlace(text, length);
      return CountOccurrences(std::string_view(text, length), query.bytes(), wholeWord);
  }
  return 0;
}

std::int32_t CountInText(char* text, std::size_t length, const PreparedQuery& query) {
  if (!query.matchable()) return 0;
  return CountInStrippedText(text, StripPageText(text, length), query);
}

// Only grows. The old block is released after the new one is filled, so a failed allocation leaves
// the contents as they were.
void PageBuffer::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}

// The size is cleared first so that growing does not copy bytes about to be replaced. The extra
// byte gives even an empty text a non-null buffer. The bytes must not lie in this buffer, which
// growing would free.
void PageBuffer::Assign(std::string_view bytes) {
  size_ = 0;
  Reserve(bytes.size() + 1);
  if (!bytes.empty()) std::memcpy(data_.get(), bytes.data(), bytes.size());
  size_ = bytes.size();
}

#if defined(__unix__) || defined(__APPLE__)
// POSIX: open, read, close, without the stream's global lock that several
// threads opening thousands of pages would contend for.
bool PageBuffer::ReadFile(const std::filesystem::path& path) {
  size_ = 0;
  // Without O_NONBLOCK a pipe in the book would hold the open until a writer
  // came; anything but a regular file (a pipe, a device) is no page.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  try {
    Reserve(std::size_t{1} << 16);
    for (;;) {
      // A full buffer must grow before the next read: a request for 0 bytes would return 0 and
      // pass for the end of the file. A file of exactly 65536 bytes fills the first buffer, which
      // doubles, and the following read finds the end.
      if (size_ == capacity_) Reserve(capacity_ * 2);
      const ssize_t got = ::read(fd, data_.get() + size_, capacity_ - size_);
      // A signal interrupted the call before it read anything, so it is simply repeated.
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;  // reading a directory is an error
        break;
      }
      size_ += static_cast<std::size_t>(got);
    }
  } catch (const std::bad_alloc&) {
    // Caught here so that the descriptor is still closed; the page then counts as unreadable.
    ok = false;
  }
  ::close(fd);
  if (!ok) size_ = 0;
  return ok;
}
#else
bool PageBuffer::ReadFile(const std::filesystem::path& path) {
  size_ = 0;
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (!file) return false;
  std::setvbuf(file, nullptr, _IONBF, 0);  // read straight into the buffer
  bool ok = true;
  try {
    Reserve(std::size_t{1} << 16);
    for (;;) {
      if (size_ == capacity_) Reserve(capacity_ * 2);
      const std::size_t want = capacity_ - size_;
      const std::size_t got = std::fread(data_.get() + size_, 1, want, file);
      size_ += got;
      // fread returns less than asked only at the end of the file or on an error, and ferror tells
      // which.
      if (got < want) {
        ok = !std::ferror(file);  // reading a directory is an error
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  std::fclose(file);
  if (!ok) size_ = 0;
  return ok;
}
#endif

// An unreadable page gives 0, just like a page without matches. A query that cannot match costs no
// disk access.
std::int32_t CountInPage(const std::filesystem::path& path, const PreparedQuery& query) {
  if (!query.matchable()) return 0;
  PageBuffer buffer;
  if (!buffer.ReadFile(path)) return 0;
  return CountInText(buffer.data(), buffer.size(), query);
}

}  // namespace spravka
