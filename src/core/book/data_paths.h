/*
 * Names the places inside a book as constants, so that loaders share one spelling. They are book
 * paths rather than system paths: BookDir turns them into real ones.
 */
#pragma once

#include <string_view>

namespace spravka {

// The book's data paths as its layout spells them (1251, backslashes, mixed case).
namespace DataPaths {
inline constexpr std::string_view Config = "\\Data\\Shared\\config.ini";
inline constexpr std::string_view Contents = "\\Data\\Shared\\index.cfg";
// Directory constants end with a backslash, so a file name can follow directly.
inline constexpr std::string_view Information = "\\Data\\Information\\";
inline constexpr std::string_view CrossPageDir = "\\data\\page\\";
inline constexpr std::string_view TermDir = "\\data\\Term\\";
// LoadDicLists reads this file first, then DicFiles.
inline constexpr std::string_view DicWords = "\\data\\Cfg\\Lb.bs";
inline constexpr std::string_view DicFiles = "\\data\\Cfg\\LB_1.BS";
inline constexpr std::string_view CrossWords = "\\data\\Cfg\\cross.cd";
inline constexpr std::string_view CrossTexts = "\\data\\Cfg\\text.cd";
inline constexpr std::string_view CrossPages = "\\data\\Cfg\\page.cd";
inline constexpr std::string_view Skin = "\\Data\\skins\\myskin.mskn";
}  // namespace DataPaths

}  // namespace spravka
