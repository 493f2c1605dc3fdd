#pragma once

#include <filesystem>
#include <string>

namespace spravka {

// Where the viewer finds its book: the one argument when given; else the
// executable's directory when a "Data" folder stands beside it (a broken
// book there is reported, not replaced); else the sample book installed
// beside the program when there is one; else the executable's directory.
// The result is absolute, so that messages name full paths.
// ChooseBookDir("book", "/opt/bin") run in /home/r -> "/home/r/book"
std::filesystem::path ChooseBookDir(const std::string& argument, const std::string& executableDir);

}  // namespace spravka
