/*
 * Keeps the trail of visited pages and decides whether a location already shows a given page. Push
 * writes after the current position and cuts off what lay ahead, while Back and Forward move only
 * the position. The location functions use no history state and compare by the end of the path.
 */
#include "core/history/nav_history.h"

#include "core/book/codepage.h"

namespace spravka {

bool NavigationHistory::SameOriginClass(std::int32_t a, std::int32_t b) {
  const auto isBookPage = [](std::int32_t o) { return o == OriginContents || o == OriginSearch; };
  if (isBookPage(a) && isBookPage(b)) return true;
  return a == OriginCross && b == OriginCross;
}

std::optional<HistoryEntry> NavigationHistory::Current() const {
  if (HistoryLen <= 0) return std::nullopt;
  return entries_[HistoryPos];
}

bool NavigationHistory::CurrentIs(std::int32_t index, std::int32_t origin) const {
  const auto current = Current();
  return current && current->index == index && SameOriginClass(current->origin, origin);
}

bool NavigationHistory::Push(std::int32_t index, std::int32_t origin) {
  if (CurrentIs(index, origin)) return false;
  // With five entries and HistoryPos 1 the new entry goes to slot 2 and HistoryLen becomes 3,
  // which puts the old entries 3 and 4 out of reach. An empty history starts again at slot 0.
  HistoryPos = HistoryLen > 0 ? HistoryPos + 1 : 0;
  entries_.Write(HistoryPos, HistoryEntry{index, origin});
  HistoryLen = HistoryPos + 1;
  return true;
}

bool NavigationHistory::Back() {
  if (HistoryLen <= 0 || HistoryPos <= 0) return false;
  --HistoryPos;
  return true;
}

bool NavigationHistory::Forward() {
  if (HistoryPos + 1 >= HistoryLen) return false;
  ++HistoryPos;
  return true;
}

void NormalizeLocation(std::string& location) {
  for (char& c : location) {
    if (c == '/') c = '\\';
  }
  FoldCaseInPlace(location);
}

bool LocationDiffers(std::string_view location, std::string_view path) {
  std::string loc(location);
  NormalizeLocation(loc);
  // Only the case is folded here, so path must already be written with '\' as its separator.
  const std::string p = FoldCase(path);
  if (loc.size() < p.size()) return true;
  return loc.compare(loc.size() - p.size(), p.size(), p) != 0;
}

}  // namespace spravka
