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

}  // namespace spravka
