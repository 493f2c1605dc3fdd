#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spravka {

// The layout of each keyboard group, from an XKB symbols name:
// "pc+us+ua:2+ru:3+inet(evdev)" -> {"us", "ua", "ru"}.
std::vector<std::string> ParseXkbSymbolsGroups(std::string_view symbols);

// The group to activate: the last Russian one, else the last Ukrainian one,
// else -1 (leave the layout as it is).
int PickKeyboardGroup(const std::vector<std::string>& groupLayouts);

// X11 keeps one keyboard group for the whole session, where the reader
// expects the program's layout to be its own, as if it belonged to its
// windows: the program's group while one of its windows is active, the
// reader's own group while another program is. Each call answers the group
// to lock now, or -1 to leave the keyboard as it is.
//   Activated(0) -> -1; Select(2) -> 2; Deactivated(2) -> 0; Activated(0) -> 2
class KeyboardGroupKeeper final {
 public:
  // The program wants group `wanted` (-1: none fits): at once when it is
  // active, else as soon as it becomes active.
  int Select(int wanted);
  // One of the program's windows got the focus; current is the reader's group.
  int Activated(int current);
  // The focus went to another program; current is the program's group now
  // (the reader may have chosen another while in it: that one comes back).
  int Deactivated(int current);
  // The program ends.
  int Finished(int current);

 private:
  bool active_ = false;
  int readerGroup_ = -1;  // what the reader had when the program's windows got the focus
  int ownGroup_ = -1;     // -1 until the program has selected one
};

}  // namespace spravka
