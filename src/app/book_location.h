#pragma once

#include <filesystem>
#include <string>

namespace spravka {

// Where the viewer finds its book: the one argument when given, else the
// executable's directory, else the sample book installed beside the program.
std::filesystem::path ChooseBookDir(const std::string& argument, const std::string& executableDir);

}  // namespace spravka
