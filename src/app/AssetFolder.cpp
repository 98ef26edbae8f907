/*
 * Tries candidate folders in order of preference and takes the first that holds the font file, so
 * a given folder without it falls through to the next.
 */
#include "app/AssetFolder.h"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace {

bool HoldsFonts(const std::filesystem::path& folder) {
    // With an error code, a failing lookup counts as "not there" instead of throwing.
    std::error_code error;
    return std::filesystem::exists(folder / "fonts" / "DejaVuSans.ttf", error);
}

}  // namespace

std::filesystem::path FindAssetFolder(const std::filesystem::path& given) {
    std::vector<std::filesystem::path> candidates;
    if (!given.empty()) candidates.push_back(given);
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path programFolder(base);
        // The path has its own copy of the text by now.
        SDL_free(base);
        candidates.push_back(programFolder / "assets");
        candidates.push_back(programFolder / ".." / "assets");
        candidates.push_back(programFolder / ".." / ".." / "assets");
        candidates.push_back(programFolder / ".." / "share" / "dusk-lantern-dash" / "assets");
    }
    candidates.emplace_back(DLD_SOURCE_ASSETS);
    for (const auto& folder : candidates) {
        if (HoldsFonts(folder)) return std::filesystem::weakly_canonical(folder);
    }
    return {};
}
