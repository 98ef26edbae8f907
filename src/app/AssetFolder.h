#pragma once

#include <filesystem>

/// Finds the game's `assets` folder: the one given, else next to the program (installed or in a
/// build folder), else the source tree's. Empty when none holds the fonts.
std::filesystem::path FindAssetFolder(const std::filesystem::path& given);
