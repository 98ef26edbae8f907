#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// What the game's command line asks for.
struct GameFlags {
    std::string dataFolder;
    std::string assetFolder;
    bool headless = false;
    std::optional<double> seconds;
    std::string screenshot;
    std::string scene;
    std::string moment;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool gles = false;
    std::string apiUrl;
    bool realTime = false;
    bool listScenes = false;
    bool listMoments = false;
    bool autoplay = false;
    bool unpaced = false;
    bool verbose = false;
    std::uint32_t seed = 1;
};

/// Reads the command line into `flags`. Returns the exit code when the program ends here: after
/// --help or --version, or after telling what is wrong with a flag (a number that is not one, a
/// negative --seconds, a flag without the one it needs).
std::optional<int> ParseGameFlags(int argc, char** argv, GameFlags& flags);
