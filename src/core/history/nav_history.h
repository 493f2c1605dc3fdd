#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/book/working_arrays.h"

namespace spravka {

// The one navigation history: the entries live in the NavHistory array of
// the main window; this keeps the current position and the number of valid
// entries beside it. Entries after HistoryPos, up to HistoryLen - 1, are the
// forward entries. When HistoryLen > 0, 0 <= HistoryPos < HistoryLen.
class NavigationHistory final {
 public:
  explicit NavigationHistory(GrowArray<HistoryEntry>& entries) : entries_(entries) {}
  NavigationHistory(const NavigationHistory&) = delete;
  NavigationHistory& operator=(const NavigationHistory&) = delete;

  std::int32_t HistoryPos = 0;
  std::int32_t HistoryLen = 0;

  // Origins 0 and 1 name book pages (one index space), 2 crossword pages.
  static bool SameOriginClass(std::int32_t a, std::int32_t b);

  // The current entry, or nothing while the history is empty.
  std::optional<HistoryEntry> Current() const;
  // The current entry holds this item in the same class of origin.
  bool CurrentIs(std::int32_t index, std::int32_t origin) const;

  // Appends after the current entry and drops the forward entries; nothing
  // when the item is already current. True when an entry was written.
  bool Push(std::int32_t index, std::int32_t origin);

  bool CanGoBack() const { return HistoryPos > 0; }
  bool CanGoForward() const { return HistoryPos + 1 < HistoryLen; }
  // Move the position by one; false (and no move) at either end.
  bool Back();
  bool Forward();

  const GrowArray<HistoryEntry>& entries() const { return entries_; }

 private:
  GrowArray<HistoryEntry>& entries_;
};

// The control's location as the comparison sees it: every '/' made '\', then
// the book's case folding. "file:///C:/Book/Data/P1.HTM" -> "file:\\\c:\book\data\p1.htm"
void NormalizeLocation(std::string& location);

// True unless the normalised location ends with the case-folded path, so a
// file URL of the page counts as the same page. A shorter location differs.
bool LocationDiffers(std::string_view location, std::string_view path);

}  // namespace spravka
