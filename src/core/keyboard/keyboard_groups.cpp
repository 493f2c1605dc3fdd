/*
 * Reads which layout each keyboard group holds, picks the Russian or Ukrainian one, and works out
 * which group to lock as the focus comes and goes. KeyboardGroupKeeper touches no keyboard itself:
 * it remembers the reader's group and the program's, and its caller locks what it returns.
 * Repeated focus events in the same state are ignored, so they cannot overwrite the remembered
 * groups.
 */
#include "core/keyboard/keyboard_groups.h"

namespace spravka {

std::vector<std::string> ParseXkbSymbolsGroups(std::string_view symbols) {
  std::vector<std::string> groups;
  std::size_t start = 0;
  // After the last token start is size + 1, which ends the loop; an empty name still makes one
  // pass with an empty token.
  while (start <= symbols.size()) {
    std::size_t end = symbols.find_first_of("+|", start);
    if (end == std::string_view::npos) end = symbols.size();
    std::string_view token = symbols.substr(start, end - start);
    start = end + 1;
    // A token without ":N" takes the group after the last one filled. In "pc+us+ua:2" the "pc"
    // fills none, so "us" gets group 1.
    std::size_t group = groups.size() + 1;
    if (const auto colon = token.find(':'); colon != std::string_view::npos) {
      // A colon with no digit after it leaves 0, and the range test below then drops the token.
      group = 0;
      for (const char c : token.substr(colon + 1)) {
        if (c < '0' || c > '9') break;
        group = group * 10 + static_cast<std::size_t>(c - '0');
      }
      token = token.substr(0, colon);
    }
    if (const auto paren = token.find('('); paren != std::string_view::npos) token = token.substr(0, paren);
    // Model and option parts ("pc", "inet", "group") name no layout.
    if (token.empty() || token == "pc" || token == "inet" || token == "group" || token == "srvr_ctrl" ||
        token == "altwin" || token == "ctrl" || token == "compose" || token == "level3" || token == "terminate") {
      continue;
    }
    if (group == 0 || group > 4) continue;
    if (groups.size() < group) groups.resize(group);
    // The first layout named for a group stays. Groups skipped by the resize remain empty strings:
    // "us+ru:3" gives {"us", "", "ru"}.
    if (groups[group - 1].empty()) groups[group - 1] = std::string(token);
  }
  return groups;
}

int PickKeyboardGroup(const std::vector<std::string>& groupLayouts) {
  for (const char* wanted : {"ru", "ua"}) {
    int found = -1;
    for (std::size_t i = 0; i < groupLayouts.size(); ++i) {
      // No break here, so the last match wins: {"ru", "us", "ru"} gives 2.
      if (groupLayouts[i] == wanted) found = static_cast<int>(i);
    }
    if (found >= 0) return found;
  }
  return -1;
}

int KeyboardGroupKeeper::Select(int wanted) {
  if (wanted < 0) return -1;
  ownGroup_ = wanted;
  return active_ ? wanted : -1;
}

int KeyboardGroupKeeper::Activated(int current) {
  if (active_) return -1;
  active_ = true;
  readerGroup_ = current;
  return ownGroup_ >= 0 && ownGroup_ != current ? ownGroup_ : -1;
}

int KeyboardGroupKeeper::Deactivated(int current) {
  if (!active_) return -1;
  active_ = false;
  if (ownGroup_ < 0) return -1;  // never switched: nothing to give back
  ownGroup_ = current;
  return readerGroup_ >= 0 && readerGroup_ != current ? readerGroup_ : -1;
}

int KeyboardGroupKeeper::Finished(int current) {
  if (!active_ || ownGroup_ < 0) return -1;
  // From here on a Deactivated call returns -1, so the reader's group is given back only once.
  active_ = false;
  return readerGroup_ >= 0 && readerGroup_ != current ? readerGroup_ : -1;
}

}  // namespace spravka
