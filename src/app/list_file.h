#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spravka {

// Lines end with CR LF, LF or CR; a break at the very end adds no entry; an
// empty line in the middle is an empty entry. Entries are not trimmed.
// "a\r\nb\n\nc\r" -> {"a", "b", "", "c"}
std::vector<std::string> SplitListLines(std::string_view text);

}  // namespace spravka
