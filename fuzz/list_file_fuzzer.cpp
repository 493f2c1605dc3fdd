// List files: every break (CR LF, LF, CR) ends one entry, no entry holds a
// break, no byte other than the breaks is lost, and the scan in place sees
// the same entries as the split; the one-buffer storage holds the same
// entries at their places in the bytes, and its folded copy folds each.
#include <string>

#include "core/book/codepage.h"
#include "core/book/list_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = spravka::fuzz::AsText(data, size);
  const auto lines = spravka::SplitListLines(text);

  std::size_t breaks = 0;
  std::size_t breakBytes = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] == '\n' || text[i] == '\r') ++breakBytes;
    if (text[i] == '\n') ++breaks;
    if (text[i] == '\r') {
      ++breaks;
      if (i + 1 < size && text[i + 1] == '\n') {
        ++i;
        ++breakBytes;
      }
    }
  }
  const bool tail = size > 0 && text.back() != '\n' && text.back() != '\r';
  FUZZ_CHECK(lines.size() == breaks + (tail ? 1 : 0));

  std::size_t kept = 0;
  std::size_t at = 0;
  for (const std::string& line : lines) {
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(text.substr(at, line.size()) == line);
    at += line.size();
    // Step over the break that ends the entry: CR LF, CR or LF.
    if (at < size && text[at] == '\r') {
      ++at;
      if (at < size && text[at] == '\n') ++at;
    } else if (at < size && text[at] == '\n') {
      ++at;
    }
    kept += line.size();
  }
  FUZZ_CHECK(at == size);

  std::size_t visited = 0;
  spravka::ForEachListLine(text, [&](std::string_view line) {
    FUZZ_CHECK(visited < lines.size() && lines[visited] == line);
    ++visited;
  });
  FUZZ_CHECK(visited == lines.size());
  FUZZ_CHECK(kept + breakBytes == size);

  const spravka::ListLines list = spravka::ListLines::FromText(std::string(text));
  const spravka::ListLines folded = list.Folded();
  FUZZ_CHECK(list.size() == lines.size() && folded.size() == lines.size());
  FUZZ_CHECK(list.text() == text);
  std::size_t previous = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(list[i] == lines[i]);
    FUZZ_CHECK(i == 0 || list.StartOf(i) > previous);
    previous = list.StartOf(i);
    FUZZ_CHECK(list.EntryAt(list.StartOf(i) + list.LengthOf(i) / 2) == i);
    FUZZ_CHECK(folded[i] == spravka::FoldCase(lines[i]));
  }
  FUZZ_CHECK(spravka::ListLines::FromEntries(lines) == list);
  // A sparse index finds the same entries at the same places.
  const auto sparse = spravka::ListLines::FromText(std::string(text), spravka::ListLines::Index::Sparse);
  FUZZ_CHECK(sparse.size() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(sparse.StartOf(i) == list.StartOf(i) && sparse[i] == lines[i]);
    FUZZ_CHECK(sparse.EntryAt(list.StartOf(i) + list.LengthOf(i) / 2) == i);
  }
  return 0;
}
